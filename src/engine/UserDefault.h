#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FileUtils;

// The user-defaults store: typed values under text keys, kept in one SQLite file in the writable
// folder.
//
// Every set is its own transaction and is on disk when it returns (WAL with full sync), so a crash
// right after a setting changes never loses it. The one exception is a store opened holding its
// writes: until releaseWrites() everything it writes (the table made on a first start included)
// waits in one open transaction, seen by its own reads, and goes to disk in one durable commit
// then. The program holds the writes of its start-up so that no disk sync delays its first frame. A file that cannot be read as a store (damaged,
// foreign, unreadable) is moved aside as "<file>.corrupt-<timestamp>" for whoever wants to look at
// it, reported on stderr and in openStatus(), and replaced by an empty store; if not even that can
// be made, the store lives in memory for this run. Either way the getters and setters keep working.
//
// Getters return the given default when the key is absent. Values keep the type they were set
// with; reading one as another type converts it the way SQLite does (text "12" reads as int 12),
// and text "true" reads as bool true.
class UserDefault {
public:
  static constexpr const char* kDefaultFileName = "UserDefault.sqlite";

  // Where the store lives unless told otherwise: kDefaultFileName in the writable folder.
  static std::string defaultPath(FileUtils& files);

  // Opens the store at `databasePath`, creating the file and its folder when missing; with
  // `holdWrites`, nothing is written to disk until releaseWrites().
  explicit UserDefault(std::string databasePath, bool holdWrites = false);
  // A store still holding its writes commits them first.
  ~UserDefault();
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

  bool getBoolForKey(std::string_view key, bool defaultValue = false);
  int getIntegerForKey(std::string_view key, int defaultValue = 0);
  float getFloatForKey(std::string_view key, float defaultValue = 0.0f);
  double getDoubleForKey(std::string_view key, double defaultValue = 0.0);
  std::string getStringForKey(std::string_view key, std::string_view defaultValue = {});

  Status setBoolForKey(std::string_view key, bool value);
  Status setIntegerForKey(std::string_view key, int value);
  Status setFloatForKey(std::string_view key, float value);
  Status setDoubleForKey(std::string_view key, double value);
  Status setStringForKey(std::string_view key, std::string_view value);

  // Commits what was held, in one transaction, and makes every later write durable on its own
  // again. Does nothing for a store that holds nothing.
  Status releaseWrites();
  bool isHoldingWrites() const { return holding_; }

  // A change of several text keys made as one transaction: when it returns success every key holds
  // its new text (a key whose text is absent is deleted), and after a failure, or a crash at any
  // moment before it returns, every key still holds what it held before. Keys given twice take
  // the last text.
  using TextChange = std::vector<std::pair<std::string, std::optional<std::string>>>;
  Status setStringsForKeys(const TextChange& change);

  bool hasKey(std::string_view key);
  // Deleting an absent key succeeds.
  Status deleteValueForKey(std::string_view key);

  // How opening went: ok, or why the file was replaced or the store is held in memory.
  const Status& openStatus() const { return openStatus_; }
  // The most recent failure of any operation since the store was opened; empty when none.
  const std::string& lastError() const { return lastError_; }
  // Where an unusable file was kept aside; empty when nothing was.
  const std::string& keptCopyPath() const { return keptCopyPath_; }
  const std::string& getPath() const { return path_; }

private:
  // Opens `location` and prepares the statements; SQLITE_OK or the failing result code, with the
  // reason in `error`.
  int openDatabase(const std::string& location, std::string& error);
  void closeDatabase();
  // Moves the unusable file (with its WAL companions) aside and opens an empty store in its place.
  void replaceUnusableFile(const std::string& why);
  void keepInMemory(const std::string& why);
  std::string keepAside();

  // `bindValue(statement)` binds parameter 2 and returns SQLite's result code.
  template <class BindValue>
  Status writeValue(std::string_view key, BindValue bindValue);
  template <class T, class Read>
  T readValue(std::string_view key, T defaultValue, Read read);
  // Runs one prepared statement with the key bound as parameter 1 and `bindValue` binding the rest;
  // SQLite's result code of the step.
  template <class BindValue>
  int runKeyStatement(sqlite3_stmt* statement, std::string_view key, BindValue bindValue);
  // Records a failed statement; a damaged file found mid-run is replaced like one found at open.
  Status fail(int resultCode, std::string_view operation);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* selectStatement_ = nullptr;
  sqlite3_stmt* upsertStatement_ = nullptr;
  sqlite3_stmt* deleteStatement_ = nullptr;
  Status openStatus_;
  std::string lastError_;
  std::string keptCopyPath_;
  bool holding_ = false;
};

}  // namespace engine
