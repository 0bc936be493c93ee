/*
 * Checks a settings store kept in an SQLite file: typed values, exact keys, commits, held writes,
 * damaged files and changes of several keys at once. The fixture gives each test its own folder
 * and store path, and each open() makes a further store on that path, which serves both for
 * reopening and for a second connection. Helpers read the file from outside, as raw bytes or
 * through a read-only SQLite connection, so that the tests need not rely on the store's own
 * answers. Where the file must be closed first, an inner block ends the store's life.
 */
#include "engine/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/FileUtils.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string and no error, so a test that builds on the content has to check that it is not empty.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Starts from a fixed state, so each run damages a file with the same bytes and a failure can be
// repeated. The multiplication wraps at 32 bits, which is well defined for unsigned numbers. The
// top byte is taken because the low bits of such a generator repeat after a short period.
std::string garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 99;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// The fixture has the same name as the class under test, which is why the store is written
// engine::UserDefault throughout.
class UserDefault : public testing::Test {
protected:
  // Each call opens a store of its own. The caller owns it, and a result that is not kept is
  // closed again at the end of the statement.
  std::unique_ptr<engine::UserDefault> open() {
    return std::make_unique<engine::UserDefault>(path);
  }

  // Files next to the store whose names start with the store's own, other than the store itself.
  std::vector<std::string> keptCopies() const {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      // SQLite's -wal and -shm companions of a kept copy start with the same name and would
      // otherwise be counted as copies of their own.
      if (name.starts_with("UserDefault.sqlite.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        copies.push_back(entry.path().string());
      }
    }
    return copies;
  }

  // Must stay above path: members are initialised in the order they are declared, and path calls
  // dir.file.
  testsupport::TempDir dir;
  std::string path = dir.file("UserDefault.sqlite");
};

TEST_F(UserDefault, TypedValuesSurviveReopen) {
  // The text with a nul carries its length, 3 + 1 + 6 = 10, because a string made from the bare
  // literal would end after "nul".
  const std::vector<std::string> texts = {
      "",
      "plain",
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",                                  // Arabic
      "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87",  // Devanagari
      "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x83\x8F",  // Chinese and a playing card emoji
      std::string("nul\0inside", 10),
      std::string(100000, 'z'),
  };
  const std::vector<double> doubles = {0.0,
                                       -0.0,
                                       1.0 / 3.0,
                                       DBL_MAX,
                                       -DBL_MAX,
                                       DBL_MIN,
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity()};
  const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX};
  // Exact comparison is fair even for 0.1f: every float has an exact double, so widening one and
  // narrowing it back changes nothing.
  const std::vector<float> floats = {FLT_MAX, -FLT_MIN, 0.1f};
  {
    auto store = open();
    ASSERT_TRUE(store->openStatus().ok) << store->openStatus().error;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_TRUE(store->setStringForKey("text" + std::to_string(i), texts[i]).ok);
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
      ASSERT_TRUE(store->setDoubleForKey("double" + std::to_string(i), doubles[i]).ok);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
      ASSERT_TRUE(store->setIntegerForKey("int" + std::to_string(i), ints[i]).ok);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
      ASSERT_TRUE(store->setFloatForKey("float" + std::to_string(i), floats[i]).ok);
    }
    ASSERT_TRUE(store->setBoolForKey("on", true).ok);
    ASSERT_TRUE(store->setBoolForKey("off", false).ok);
    ASSERT_TRUE(store->setDoubleForKey("nan", std::nan("")).ok);
  }

  // The store that wrote the values was closed with the block above, so what is read from here on
  // comes from the file.
  auto store = open();
  ASSERT_TRUE(store->openStatus().ok) << store->openStatus().error;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text" + std::to_string(i));
    // The default is none of the stored texts, so a lost key shows up as "default" and cannot
    // pass, not even for the empty text. The numbers below use 42 in the same way.
    EXPECT_EQ(store->getStringForKey("text" + std::to_string(i), "default"), texts[i]);
  }
  for (std::size_t i = 0; i < doubles.size(); ++i) {
    SCOPED_TRACE("double" + std::to_string(i));
    const double value = store->getDoubleForKey("double" + std::to_string(i), 42.0);
    EXPECT_EQ(value, doubles[i]);
    // Needed beside the comparison above because 0.0 == -0.0 is true and a lost sign would go
    // unnoticed.
    EXPECT_EQ(std::signbit(value), std::signbit(doubles[i]));
  }
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(store->getIntegerForKey("int" + std::to_string(i), 42), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(store->getFloatForKey("float" + std::to_string(i), 42.0f), floats[i]);
  }
  EXPECT_TRUE(store->getBoolForKey("on", false));
  EXPECT_FALSE(store->getBoolForKey("off", true));
  // NaN is unequal to itself, hence isnan. SQLite binds a NaN double as NULL, and a plain numeric
  // read of NULL gives 0.0, so the store needs its own rule for this value to come back.
  EXPECT_TRUE(std::isnan(store->getDoubleForKey("nan", 0.0)));
  EXPECT_TRUE(std::isnan(store->getFloatForKey("nan", 0.0f)));
  EXPECT_TRUE(store->lastError().empty()) << store->lastError();
}

TEST_F(UserDefault, AbsentKeysReturnTheGivenDefault) {
  auto store = open();
  EXPECT_FALSE(store->hasKey("k"));
  EXPECT_TRUE(store->getBoolForKey("k", true));
  EXPECT_EQ(store->getIntegerForKey("k", -7), -7);
  EXPECT_EQ(store->getFloatForKey("k", 2.5f), 2.5f);
  EXPECT_EQ(store->getDoubleForKey("k", -0.125), -0.125);
  EXPECT_EQ(store->getStringForKey("k", "fallback"), "fallback");
  EXPECT_EQ(store->getStringForKey("k"), "");

  store->setIntegerForKey("k", 5);
  EXPECT_TRUE(store->hasKey("k"));
  EXPECT_TRUE(store->deleteValueForKey("k").ok);
  EXPECT_FALSE(store->hasKey("k"));
  EXPECT_EQ(store->getIntegerForKey("k", -7), -7);
  EXPECT_TRUE(store->deleteValueForKey("never-set").ok);
}

TEST_F(UserDefault, KeysAreAnyTextAndComparedExactly) {
  // The keys are chosen to collide under a careless comparison: by case, by a trailing space, by
  // "%" as a wildcard, or by ending at a nul, where both a\0b and a\0c would become "a". Each key
  // stores its own index, and all are set before the first is read, so a collision shows as the
  // index of the later key.
  const std::vector<std::string> keys = {
      "",
      "x'); DROP TABLE data; --",
      "?1",
      "%",
      "Key",
      "key",
      "key ",
      std::string("a\0b", 3),
      std::string("a\0c", 3),
      "\xE7\x94\xA8\xE6\x88\xB7",
  };
  auto store = open();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store->setIntegerForKey(keys[i], static_cast<int>(i)).ok);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->getIntegerForKey(keys[i], -1), static_cast<int>(i)) << "key #" << i;
  }
  // A key given as a default-made view (no characters, null data) is the empty key, not NULL.
  EXPECT_EQ(store->getIntegerForKey(std::string_view(), -1), 0);
  EXPECT_TRUE(store->setStringForKey("empty", std::string_view()).ok);
  // The same holds for a value: a view with null data is stored as empty text, so the key exists
  // and the default is not used.
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefault, SetReplacesTheValueWhateverItsType) {
  auto store = open();
  store->setStringForKey("k", "text");
  store->setIntegerForKey("k", 12);
  EXPECT_EQ(store->getIntegerForKey("k"), 12);
  store->setDoubleForKey("k", 0.5);
  EXPECT_EQ(store->getDoubleForKey("k"), 0.5);
}

// Values keep the type they were set with and convert when read as another.
TEST_F(UserDefault, ReadingAsAnotherTypeConverts) {
  auto store = open();
  store->setStringForKey("number", "12");
  store->setStringForKey("yes", "true");
  store->setStringForKey("no", "false");
  store->setIntegerForKey("int", 7);
  store->setDoubleForKey("huge", 1e300);
  store->setDoubleForKey("-huge", -1e300);

  EXPECT_EQ(store->getIntegerForKey("number"), 12);
  EXPECT_TRUE(store->getBoolForKey("yes"));
  // The default is true, so false can only come from the stored text. A rule that took any text
  // with characters for true would fail here.
  EXPECT_FALSE(store->getBoolForKey("no", true));
  EXPECT_EQ(store->getStringForKey("int"), "7");
  EXPECT_EQ(store->getDoubleForKey("int"), 7.0);
  // Converting a double that is out of range to int is undefined in C++, so the store must limit
  // the value before the cast: 1e300 reads as INT_MAX and -1e300 as INT_MIN.
  EXPECT_EQ(store->getIntegerForKey("huge"), INT_MAX);
  EXPECT_EQ(store->getIntegerForKey("-huge"), INT_MIN);
  EXPECT_EQ(store->getFloatForKey("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->getFloatForKey("-huge"), -std::numeric_limits<float>::infinity());
}

// A second connection sees each value as soon as its set returns: nothing waits in an open
// transaction or a cache for a later flush.
TEST_F(UserDefault, EverySetIsCommittedWhenItReturns) {
  auto writer = open();
  // Opened before the values are set, so it cannot have picked them up while opening and has to
  // see them through the file.
  auto reader = open();
  ASSERT_TRUE(writer->setStringForKey("token", "abc").ok);
  EXPECT_EQ(reader->getStringForKey("token"), "abc");
  ASSERT_TRUE(writer->setIntegerForKey("gold", 1500).ok);
  EXPECT_EQ(reader->getIntegerForKey("gold"), 1500);
  ASSERT_TRUE(writer->deleteValueForKey("token").ok);
  EXPECT_FALSE(reader->hasKey("token"));
}

// What another program reading the file finds there: the committed values, by key.
std::map<std::string, std::string> committedValues(const std::string& path) {
  std::map<std::string, std::string> values;
  sqlite3* db = nullptr;
  // Read-only, so looking does not create the file. A missing file and a missing table both give
  // an empty map, which lets a test say "nothing written yet" without telling the two apart.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM data", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite hands numbers out as text here, so an integer 1600 arrives as "1600". Both
        // columns must be non-NULL, since a NULL gives a null pointer, from which no string can be
        // made.
        values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
      }
    }
    // Has to come before the close, which SQLite refuses while a statement is still open.
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(rows);
  }
  // Also runs after a failed open, because SQLite usually hands out a handle even then and it must
  // be released.
  sqlite3_close(db);
  return values;
}

// Write-ahead mode is recorded in the database file itself, so a fresh connection can report what
// the store chose. An empty result means that the file could not be opened or asked.
std::string journalMode(const std::string& path) {
  std::string mode;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW) {
      mode = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return mode;
}

// A store opened holding its writes (the program's start) writes nothing to the file, not even
// its table, until it lets them go; then all of them are there at once, and later sets are
// committed one by one again.
TEST_F(UserDefault, HeldWritesReachTheFileTogetherWhenReleased) {
  // The second argument makes the store hold its writes from the start.
  engine::UserDefault store(path, true);
  ASSERT_TRUE(store.openStatus().ok) << store.openStatus().error;
  EXPECT_TRUE(store.isHoldingWrites());
  ASSERT_TRUE(store.setStringForKey("token", "abc").ok);
  ASSERT_TRUE(store.setIntegerForKey("gold", 1500).ok);
  // Sets a held key again: the later value wins both in the store's own reads and in the file
  // after the release, 1600 and not 1500.
  ASSERT_TRUE(store.setIntegerForKey("gold", 1600).ok);
  EXPECT_EQ(store.getStringForKey("token"), "abc") << "its own reads see what it holds";
  EXPECT_EQ(store.getIntegerForKey("gold"), 1600);
  EXPECT_TRUE(committedValues(path).empty());

  ASSERT_TRUE(store.releaseWrites().ok);
  EXPECT_FALSE(store.isHoldingWrites());
  EXPECT_EQ(committedValues(path), (std::map<std::string, std::string>{{"gold", "1600"}, {"token", "abc"}}));
  EXPECT_EQ(journalMode(path), "wal") << "the same file a store that never held makes";
  ASSERT_TRUE(store.setStringForKey("later", "x").ok);
  EXPECT_EQ(committedValues(path).count("later"), 1u);
  EXPECT_TRUE(store.releaseWrites().ok) << "a second release has nothing to do";
}

TEST_F(UserDefault, HeldWritesAreCommittedWhenTheStoreCloses) {
  {
    engine::UserDefault store(path, true);
    ASSERT_TRUE(store.setStringForKey("token", "abc").ok);
  }
  // Reads the file before open() on the next line, so the row must have been committed by the
  // closing store and not by the opening of another. releaseWrites was never called.
  EXPECT_EQ(committedValues(path), (std::map<std::string, std::string>{{"token", "abc"}}));
  EXPECT_EQ(open()->getStringForKey("token"), "abc");
}

TEST_F(UserDefault, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
  {
    auto store = open();
    // Enough rows for the file to span several pages, so damage can hit a page past the first.
    for (int i = 0; i < 300; ++i) {
      store->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    }
  }
  // Read after the store has closed, when SQLite has moved the rows from its log into the main
  // file; while it was open the file could lack them.
  const std::string sound = readAll(path);
  constexpr std::size_t kPage = 4096;
  // At least 16384 bytes, so the overwritten range from 8192 to 12287 lies inside the file with a
  // page still behind it.
  ASSERT_GE(sound.size(), 4 * kPage);
  std::string middlePageOverwritten = sound;
  middlePageOverwritten.replace(2 * kPage, kPage, garbage(kPage));

  // The damages get harder to notice from first to last. The third keeps the 100 bytes of SQLite's
  // file header, so the file still looks like a database from its start. The fourth leaves the
  // first two pages whole, so looking at the beginning of the file is not enough to find it.
  const std::vector<std::pair<const char*, std::string>> damages = {
      {"garbage bytes", garbage(sound.size())},
      {"a text file", "{\"not\": \"a store\"}\n"},
      {"header kept, the rest garbage", sound.substr(0, 100) + garbage(sound.size() - 100)},
      {"a page in the middle overwritten", middlePageOverwritten},
  };
  for (const auto& [what, damaged] : damages) {
    SCOPED_TRACE(what);
    // Removes the copy of the previous case, so that the one expected below can only come from
    // this damage.
    for (const std::string& copy : keptCopies()) {
      std::filesystem::remove(copy);
    }
    writeAll(path, damaged);
    {
      auto store = open();
      EXPECT_FALSE(store->openStatus().ok);
      EXPECT_THAT(store->openStatus().error, HasSubstr(path));
      EXPECT_EQ(store->lastError(), store->openStatus().error);
      ASSERT_THAT(keptCopies(), testing::ElementsAre(store->keptCopyPath()));
      EXPECT_THAT(store->keptCopyPath(), StartsWith(path + ".corrupt-"));
      // The copy holds the damaged bytes unchanged, so the file has to be put aside before the
      // store writes anything to that path.
      EXPECT_EQ(readAll(store->keptCopyPath()), damaged);

      EXPECT_FALSE(store->hasKey("key1"));
      // A failed openStatus tells of the damage but does not make the store unusable: the same
      // object takes new values at once.
      ASSERT_TRUE(store->setIntegerForKey("after", 3).ok);
      EXPECT_EQ(store->getIntegerForKey("after"), 3);
    }
    // The replacement is a real store on disk, not a stopgap in memory.
    auto reopened = open();
    EXPECT_TRUE(reopened->openStatus().ok) << reopened->openStatus().error;
    EXPECT_EQ(reopened->getIntegerForKey("after"), 3);
    // Still one copy: opening the sound replacement must not put anything aside.
    EXPECT_EQ(keptCopies().size(), 1u);
  }
}

// A write-ahead log left beside a damaged file belongs to it: replayed into the fresh store it
// would bring rows of the old one back on top of an empty table.
TEST_F(UserDefault, LeftoverWriteAheadLogIsNotReplayedIntoTheFreshStore) {
  open();  // the table is made and checkpointed into the file; the log then holds only rows
  std::string leftoverLog;
  {
    auto store = open();
    for (int i = 0; i < 50; ++i) {
      store->setStringForKey("key" + std::to_string(i), "old");
    }
    leftoverLog = readAll(path + "-wal");  // taken while open, before the close checkpoints it
  }
  // With an empty log there would be nothing to replay, and the checks below would pass without
  // testing anything.
  ASSERT_FALSE(leftoverLog.empty());
  writeAll(path, garbage(8192));
  writeAll(path + "-wal", leftoverLog);

  {
    auto store = open();
    EXPECT_FALSE(store->openStatus().ok);
    EXPECT_FALSE(store->hasKey("key1"));
    // Writing and then reopening matters, because old rows could also come back when the log is
    // merged at closing or read at the next opening.
    store->setIntegerForKey("after", 1);
  }
  auto reopened = open();
  EXPECT_TRUE(reopened->openStatus().ok) << reopened->openStatus().error;
  EXPECT_FALSE(reopened->hasKey("key1"));
  EXPECT_EQ(reopened->getIntegerForKey("after"), 1);
}

TEST_F(UserDefault, EachDamagedFileGetsItsOwnKeptCopy) {
  for (int round = 0; round < 2; ++round) {
    // Overwrites the sound store that the round before left behind. The rounds follow each other
    // at once, so a name built from a coarse time alone could repeat and the second copy would
    // replace the first.
    writeAll(path, garbage(5000 + round));
    auto store = open();
    EXPECT_FALSE(store->openStatus().ok);
  }
  EXPECT_EQ(keptCopies().size(), 2u);
}

// The store's folder cannot exist because a file is in its way: the settings live in memory for
// the run, and nothing is moved or deleted.
TEST_F(UserDefault, StoreThatCannotBeCreatedLivesInMemory) {
  writeAll(dir.file("blocker"), "a file, not a folder");
  engine::UserDefault store(dir.file("blocker/UserDefault.sqlite"));
  EXPECT_FALSE(store.openStatus().ok);
  EXPECT_THAT(store.openStatus().error, HasSubstr("memory"));
  // Empty because no damaged file was found, so there is nothing to keep. The blocking file is
  // read back below to show that it was not touched.
  EXPECT_TRUE(store.keptCopyPath().empty());
  EXPECT_EQ(readAll(dir.file("blocker")), "a file, not a folder");

  // Sets report success in this state although nothing reaches the disk, so openStatus is where a
  // caller learns that the values will not last.
  ASSERT_TRUE(store.setStringForKey("k", "v").ok);
  EXPECT_EQ(store.getStringForKey("k"), "v");
}

TEST_F(UserDefault, DefaultPathIsInTheWritableFolder) {
  engine::FileUtils files;
  files.setWritablePath(dir.file("home"));
  EXPECT_EQ(engine::UserDefault::defaultPath(files), dir.file("home/UserDefault.sqlite"));
}

}  // namespace

namespace {

TEST_F(UserDefault, ChangeOfSeveralKeysIsCommittedTogether) {
  auto writer = open();
  auto reader = open();
  ASSERT_TRUE(writer->setStringForKey("gone", "soon").ok);
  ASSERT_TRUE(writer->setIntegerForKey("kept", 7).ok);
  // An entry with nullopt deletes its key, and a key that is not named, such as "kept", is left
  // alone. The list is applied in order, so "record" ends as r2.
  ASSERT_TRUE(writer->setStringsForKeys({{"record", "r1"}, {"signature", "s1"}, {"gone", std::nullopt},
                                         {"record", "r2"}})
                  .ok);
  EXPECT_EQ(reader->getStringForKey("record"), "r2") << "a key given twice takes the last text";
  EXPECT_EQ(reader->getStringForKey("signature"), "s1");
  EXPECT_FALSE(reader->hasKey("gone"));
  EXPECT_EQ(reader->getIntegerForKey("kept"), 7);
  // An empty change is a success with nothing to do, so callers need not check for one.
  EXPECT_TRUE(writer->setStringsForKeys({}).ok);
  EXPECT_TRUE(writer->setStringsForKeys({{"absent", std::nullopt}}).ok) << "deleting an absent key succeeds";
}

// A change that another copy of the client holds the store against fails as a whole and leaves
// every key as it was; the store goes on working afterwards.
TEST_F(UserDefault, ChangeThatCannotStartLeavesEveryKeyAsItWas) {
  auto writer = open();
  ASSERT_TRUE(writer->setStringsForKeys({{"record", "r1"}, {"signature", "s1"}}).ok);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once without writing anything. A plain BEGIN would take no lock before
  // its first statement, and the change below would then go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const engine::Status held = writer->setStringsForKeys({{"record", "r2"}, {"signature", "s2"}});
  // The lock has to go before the last change of this test, which could not start either while it
  // is held.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(held.ok);
  // The error names the step that failed and the number of keys in the change.
  EXPECT_THAT(held.error, HasSubstr("starting a change of 2 keys"));
  EXPECT_EQ(writer->getStringForKey("record"), "r1");
  EXPECT_EQ(writer->getStringForKey("signature"), "s1");
  EXPECT_TRUE(writer->setStringsForKeys({{"record", "r3"}, {"signature", "s3"}}).ok);
  EXPECT_EQ(open()->getStringForKey("signature"), "s3");
}

// The writer program changes four keys together until it is killed; wherever the kill lands, the
// store read afterwards holds every key of one change, never keys of two, and at least the change
// the writer last reported done.
TEST_F(UserDefault, KilledInsideAChangeKeepsAllOfItOrNone) {
  // The program to kill must have been built into this folder beforehand; otherwise the test stops
  // at started() below.
  const std::string writer = std::string(REDOREV_BINARY_DIR) + "/store_change_writer";
  // Must be the same text the writer puts before the number in "d". At 20000 characters it is
  // larger than several pages, so a change takes more than one page write and a kill can land in
  // the middle.
  const std::string filler(20000, 'x');
  // The rounds share one path, so each later writer starts on the store the killed one before it
  // left, and the recovered file is put to use again.
  for (int target : {1, 5, 12, 30, 3, 60}) {
    SCOPED_TRACE(target);
    testsupport::ChildProcess child(writer, {path});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForLine("changed " + std::to_string(target)).has_value()) << child.err();
    child.killNow();
    // The writer may report further changes between the awaited line and the kill, so the last
    // report counts, not the target. The 8 skips the length of "changed ".
    const size_t at = child.out().rfind("changed ");
    const long lastDone = std::stol(child.out().substr(at + 8));
    auto store = open();
    ASSERT_TRUE(store->openStatus().ok) << store->openStatus().error;
    const std::string n = store->getStringForKey("a");
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(store->getStringForKey("b"), n);
    EXPECT_EQ(store->getStringForKey("c"), n);
    EXPECT_EQ(store->getStringForKey("d"), filler + n);
    // A change can be committed before its line is printed, so one more than the last report is
    // allowed. After "changed 5" both 5 and 6 are right; 4 would mean that a reported change was
    // lost, and 7 that a whole change went unreported.
    EXPECT_GE(std::stol(n), lastDone);
    EXPECT_LE(std::stol(n), lastDone + 1);
  }
}

}  // namespace
