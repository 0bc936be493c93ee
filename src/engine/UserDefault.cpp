#include "engine/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kWalSql = "PRAGMA journal_mode=WAL;";
constexpr const char* kSyncSql = "PRAGMA synchronous=FULL;";
constexpr const char* kTableSql =
    "CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kSelectSql = "SELECT value FROM data WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO data (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM data WHERE key = ?1";

// The file's companions: a WAL or rollback journal left over from the old file must never be
// replayed into the fresh one.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

void log(const std::string& message) {
  std::fprintf(stderr, "[UserDefault] %s\n", message.c_str());
}

int primaryCode(int resultCode) {
  return resultCode & 0xFF;
}

bool isDamage(int resultCode) {
  const int code = primaryCode(resultCode);
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Conditions that pass (another program holding the lock, a full disk): the file itself is fine
// and the next start should find it where it was.
bool isTransient(int resultCode) {
  switch (primaryCode(resultCode)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

bool pathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// SQLite binds a null pointer as SQL NULL, and an empty string_view may well carry one.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                             text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// SQLite stores a NaN as NULL, and only setDouble/setFloat can produce one, so a NULL value reads
// back as NaN for the floating getters.
double columnDouble(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return sqlite3_column_double(statement, column);
}

// Resets and unbinds a statement when its use ends, so the key bound without a copy is never read
// after the caller's text is gone.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

private:
  sqlite3_stmt* statement_;
};

}  // namespace

std::string UserDefault::defaultPath(FileUtils& files) {
  return files.getWritablePath() + kDefaultFileName;
}

UserDefault::UserDefault(std::string databasePath, bool holdWrites)
    : path_(std::move(databasePath)), holding_(holdWrites) {
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
    std::filesystem::create_directories(folder, ignored);
  }
  std::string error;
  const int rc = openDatabase(path_, error);
  if (rc == SQLITE_OK) {
    return;
  }
  closeDatabase();
  if (isTransient(rc)) {
    keepInMemory("cannot open '" + path_ + "' now (" + error + ")");
  } else {
    replaceUnusableFile(error);
  }
}

UserDefault::~UserDefault() {
  releaseWrites();
  closeDatabase();
}

Status UserDefault::releaseWrites() {
  if (!holding_) {
    return Status::success();
  }
  if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Still held after a failed commit (another copy of the program holding the lock past the
    // busy wait): the next release, or the store's close, tries again, and nothing is lost meanwhile.
    if (rc != SQLITE_OK) {
      return fail(rc, "committing the held writes");
    }
  }
  holding_ = false;
  if (db_ != nullptr) {
    const int rc = sqlite3_exec(db_, kWalSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      return fail(rc, "turning the store's journal to WAL");
    }
  }
  return Status::success();
}

int UserDefault::openDatabase(const std::string& location, std::string& error) {
  int rc =
      sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the client writing at the same moment: wait a little rather than fail.
  sqlite3_busy_timeout(db_, 1000);
  // Turning a new file to WAL writes and syncs it at once, so a store holding its writes leaves
  // that to releaseWrites(); a file made before is in WAL already (the mode is kept in the file).
  // Held writes start with the table itself, which a first start makes.
  rc = sqlite3_exec(db_, holding_ ? kSyncSql : (std::string(kWalSql) + kSyncSql).c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && holding_) {
    rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db_, kTableSql, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return rc;
  }

  // A file whose first pages are sound can still be damaged further in; the store is small, so a
  // full quick check at open costs little and keeps a damaged file from failing later writes.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      std::string verdict = columnText(check, 0);
      rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
      if (rc != SQLITE_OK) {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line per report
        error = "integrity check: " + verdict;
      }
    } else {
      error = sqlite3_errmsg(db_);
    }
  } else {
    error = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) {
    return rc;
  }

  for (auto [sql, statement] :
       {std::pair{kSelectSql, &selectStatement_}, std::pair{kUpsertSql, &upsertStatement_},
        std::pair{kDeleteSql, &deleteStatement_}}) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return rc;
    }
  }
  return SQLITE_OK;
}

void UserDefault::closeDatabase() {
  for (sqlite3_stmt** statement : {&selectStatement_, &upsertStatement_, &deleteStatement_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string UserDefault::keepAside() {
  if (!pathExists(path_)) {
    return {};
  }
  const std::string base = path_ + ".corrupt-" + timestamp();
  std::string copy = base;
  for (int n = 2; pathExists(copy); ++n) {
    copy = base + "-" + std::to_string(n);
  }
  if (std::rename(path_.c_str(), copy.c_str()) != 0) {
    log("cannot move '" + path_ + "' aside: " + std::generic_category().message(errno));
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path_ + suffix;
    if (std::rename(companion.c_str(), (copy + suffix).c_str()) != 0 && errno != ENOENT) {
      std::remove(companion.c_str());
    }
  }
  return copy;
}

void UserDefault::replaceUnusableFile(const std::string& why) {
  std::string report = "'" + path_ + "' is unusable (" + why + ")";
  keptCopyPath_ = keepAside();
  if (keptCopyPath_.empty() && pathExists(path_)) {
    keepInMemory(report + " and cannot be moved aside");
    return;
  }
  if (!keptCopyPath_.empty()) {
    report += "; kept as '" + keptCopyPath_ + "'";
  }
  std::string error;
  if (openDatabase(path_, error) != SQLITE_OK) {
    closeDatabase();
    keepInMemory(report + "; a new store cannot be made there either (" + error + ")");
    return;
  }
  openStatus_ = Status::failure(report + "; started an empty store");
  lastError_ = openStatus_.error;
  log(openStatus_.error);
}

void UserDefault::keepInMemory(const std::string& why) {
  std::string error;
  if (openDatabase(":memory:", error) != SQLITE_OK) {
    closeDatabase();
    openStatus_ = Status::failure(why + "; no store at all (" + error + ")");
  } else {
    openStatus_ = Status::failure(why + "; settings are kept in memory for this run");
  }
  lastError_ = openStatus_.error;
  log(openStatus_.error);
}

Status UserDefault::fail(int resultCode, std::string_view operation) {
  const std::string error = std::string(operation) + " failed: " +
                            (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode));
  lastError_ = error;
  log(error);
  if (isDamage(resultCode)) {
    closeDatabase();
    replaceUnusableFile(error);
  }
  return Status::failure(error);
}

template <class T, class Read>
T UserDefault::readValue(std::string_view key, T defaultValue, Read read) {
  if (selectStatement_ == nullptr) {
    return defaultValue;
  }
  T result = defaultValue;
  int rc;
  {
    StatementUse use(selectStatement_);
    rc = bindText(selectStatement_, 1, key);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(selectStatement_);
    }
    if (rc == SQLITE_ROW) {
      result = read(selectStatement_, defaultValue);
    }
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    fail(rc, "reading '" + std::string(key) + "'");
  }
  return result;
}

template <class BindValue>
int UserDefault::runKeyStatement(sqlite3_stmt* statement, std::string_view key, BindValue bindValue) {
  StatementUse use(statement);
  int rc = bindText(statement, 1, key);
  if (rc == SQLITE_OK) {
    rc = bindValue(statement);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
  }
  return rc;
}

template <class BindValue>
Status UserDefault::writeValue(std::string_view key, BindValue bindValue) {
  // A store found damaged by this write has been replaced by the time fail() returns; the value
  // then goes into the fresh store once more.
  for (int attempt = 0;; ++attempt) {
    if (upsertStatement_ == nullptr) {
      lastError_ = "writing '" + std::string(key) + "' failed: no store is open";
      return Status::failure(lastError_);
    }
    const int rc = runKeyStatement(upsertStatement_, key, bindValue);
    if (rc == SQLITE_DONE) {
      return Status::success();
    }
    Status failure = fail(rc, "writing '" + std::string(key) + "'");
    if (!isDamage(rc) || attempt > 0) {
      return failure;
    }
  }
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) {
  return readValue(key, defaultValue, [](sqlite3_stmt* row, bool fallback) {
    switch (sqlite3_column_type(row, 0)) {
      case SQLITE_NULL:
        return fallback;
      case SQLITE_FLOAT:
        return sqlite3_column_double(row, 0) != 0.0;
      case SQLITE_TEXT:
        if (columnText(row, 0) == "true") {
          return true;
        }
        [[fallthrough]];
      default:
        return sqlite3_column_int64(row, 0) != 0;
    }
  });
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) {
  return readValue(key, defaultValue, [](sqlite3_stmt* row, int fallback) {
    if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
      return fallback;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    if (value < std::numeric_limits<int>::min()) {
      return std::numeric_limits<int>::min();
    }
    if (value > std::numeric_limits<int>::max()) {
      return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
  });
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) {
  return readValue(key, defaultValue, [](sqlite3_stmt* row, float) {
    const double value = columnDouble(row, 0);
    // A double beyond float's range (set with setDouble) becomes an infinity of its sign.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
      const float infinity = std::numeric_limits<float>::infinity();
      return value > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value);
  });
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) {
  return readValue(key, defaultValue,
                   [](sqlite3_stmt* row, double) { return columnDouble(row, 0); });
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) {
  return readValue(
      key, std::string(defaultValue), [](sqlite3_stmt* row, const std::string& fallback) {
        return sqlite3_column_type(row, 0) == SQLITE_NULL ? fallback : columnText(row, 0);
      });
}

Status UserDefault::setBoolForKey(std::string_view key, bool value) {
  return writeValue(key,
                    [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value ? 1 : 0); });
}

Status UserDefault::setIntegerForKey(std::string_view key, int value) {
  return writeValue(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

Status UserDefault::setFloatForKey(std::string_view key, float value) {
  return writeValue(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

Status UserDefault::setDoubleForKey(std::string_view key, double value) {
  return writeValue(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

Status UserDefault::setStringForKey(std::string_view key, std::string_view value) {
  return writeValue(key, [value](sqlite3_stmt* s) { return bindText(s, 2, value); });
}

bool UserDefault::hasKey(std::string_view key) {
  return readValue(key, false, [](sqlite3_stmt*, bool) { return true; });
}

Status UserDefault::deleteValueForKey(std::string_view key) {
  if (deleteStatement_ == nullptr) {
    lastError_ = "deleting '" + std::string(key) + "' failed: no store is open";
    return Status::failure(lastError_);
  }
  const int rc = runKeyStatement(deleteStatement_, key, [](sqlite3_stmt*) { return SQLITE_OK; });
  if (rc != SQLITE_DONE) {
    return fail(rc, "deleting '" + std::string(key) + "'");
  }
  return Status::success();
}

Status UserDefault::setStringsForKeys(const TextChange& change) {
  // As with a single set, a store found damaged by this change has been replaced by the time
  // fail() returns, and the whole change goes into the fresh store once more.
  for (int attempt = 0;; ++attempt) {
    if (db_ == nullptr || upsertStatement_ == nullptr) {
      lastError_ = "changing " + std::to_string(change.size()) + " keys failed: no store is open";
      return Status::failure(lastError_);
    }
    // IMMEDIATE takes the write lock at once, so a second copy of the client writing meanwhile
    // makes this wait (busy timeout) rather than fail halfway through. While the start's writes
    // are held, their open transaction has the lock already: the change is a savepoint inside it,
    // undone alone on a failure and made durable with the rest at the release.
    const bool nested = holding_;
    int rc = sqlite3_exec(db_, nested ? "SAVEPOINT keyChange" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::string operation = "starting a change of " + std::to_string(change.size()) + " keys";
    for (auto entry = change.begin(); rc == SQLITE_OK && entry != change.end(); ++entry) {
      const std::string& key = entry->first;
      const std::optional<std::string>& text = entry->second;
      operation = "changing '" + key + "'";
      rc = text ? runKeyStatement(upsertStatement_, key,
                                  [&text](sqlite3_stmt* s) { return bindText(s, 2, *text); })
                : runKeyStatement(deleteStatement_, key, [](sqlite3_stmt*) { return SQLITE_OK; });
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(db_, nested ? "RELEASE keyChange" : "COMMIT", nullptr, nullptr, nullptr);
      operation = "committing a change of " + std::to_string(change.size()) + " keys";
    }
    if (rc == SQLITE_OK) {
      return Status::success();
    }
    // SQLite may have rolled back on its own already (a full disk, say).
    if (nested && sqlite3_get_autocommit(db_) == 0) {
      sqlite3_exec(db_, "ROLLBACK TO keyChange; RELEASE keyChange", nullptr, nullptr, nullptr);
    } else if (sqlite3_get_autocommit(db_) == 0) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Status failure = fail(rc, operation);
    if (!isDamage(rc) || attempt > 0) {
      return failure;
    }
  }
}

}  // namespace engine
