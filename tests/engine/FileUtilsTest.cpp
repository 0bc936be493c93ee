/*
 * Checks file access on a real file system: search paths, whole-file reads and writes, folders,
 * renames, access times, the writable folder and the global instance. The fixture supplies a
 * temporary folder and a separate FileUtils object, and tests build their files there before
 * calling it. Operations report through results with ok and error, and lookups answer with an
 * empty string when nothing is found. Tests that depend on environment variables change them
 * through a guard that restores them, since those belong to the whole process.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using Kind = engine::FileUtils::EntryKind;
using Bytes = std::vector<std::uint8_t>;
using testing::ElementsAre;
using testing::HasSubstr;

// Writes with a plain stream instead of the class under test, so a broken write function cannot
// spoil the setup of other tests. The parent folder has to exist already.
void makeFile(const std::string& path, const std::string& content = "x") {
  std::ofstream(path, std::ios::binary) << content;
}

// Keeps the order of the listing, so comparisons with ElementsAre check the order as well as the
// names.
std::vector<std::string> namesIn(const engine::FileUtils& files, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : files.listDirectory(folder).value) {
    names.push_back(entry.name);
  }
  return names;
}

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Copies the text, because the pointer from getenv may become invalid once the variable is
      // changed.
      old_ = old;
    }
    // A null value means that the variable is to be absent, which differs from being empty. setenv
    // copies the text, so callers may pass the c_str() of a temporary.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that did not exist before is removed again rather than left empty.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
  // Kept as a bare pointer, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Shares its name with the class under test, which is why the tests spell out engine::FileUtils.
// GoogleTest builds a new fixture for each test, so search paths and a chosen writable folder do
// not carry over.
class FileUtils : public testing::Test {
protected:
  // Two resource folders as the app lays them out: the update folder is searched first and holds
  // newer copies of some shipped files.
  void makeResourceFolders() {
    update = dir.file("update");
    res = dir.file("res");
    files.createDirectory(update);
    files.createDirectory(res + "/ui");
    makeFile(update + "/shared.txt", "from update");
    makeFile(res + "/shared.txt", "from res");
    makeFile(res + "/ui/only-res.png", "png");
  }

  testsupport::TempDir dir;
  engine::FileUtils files;
  // Both paths stay empty until makeResourceFolders has run.
  std::string update;
  std::string res;
};

// --- search paths -------------------------------------------------------------------------------

TEST_F(FileUtils, FirstSearchPathHoldingTheNameWins) {
  makeResourceFolders();
  files.addSearchPath(res);
  files.addSearchPath(update, /*front=*/true);
  // The paths were given without a final slash and come back with one. The update folder was added
  // second but stands first because of the front flag.
  EXPECT_THAT(files.getSearchPaths(), ElementsAre(update + "/", res + "/"));

  EXPECT_EQ(files.fullPathForFilename("shared.txt"), update + "/shared.txt");
  EXPECT_EQ(files.fullPathForFilename("ui/only-res.png"), res + "/ui/only-res.png");
  // Folders are found by name as well as files.
  EXPECT_EQ(files.fullPathForFilename("ui"), res + "/ui");
  EXPECT_EQ(files.fullPathForFilename("nowhere.txt"), "");
  EXPECT_EQ(files.fullPathForFilename(""), "");

  // Replaces the whole list, so the order given here decides and the res copy now wins.
  files.setSearchPaths({res, update});
  EXPECT_EQ(files.fullPathForFilename("shared.txt"), res + "/shared.txt");
}

TEST_F(FileUtils, AbsoluteNamesAreReturnedOnlyWhenTheyExist) {
  makeResourceFolders();
  files.addSearchPath(res);
  // The update folder is not a search path here, so the file can be found only through its
  // absolute name.
  EXPECT_EQ(files.fullPathForFilename(update + "/shared.txt"), update + "/shared.txt");
  EXPECT_EQ(files.fullPathForFilename(update + "/missing.txt"), "");
}

TEST_F(FileUtils, AddingAPresentPathMovesItInsteadOfRepeatingIt) {
  makeResourceFolders();
  files.addSearchPath(res + "/");
  files.addSearchPath(update);
  // The list was res, update. Adding res once more at the back moves it behind update, and the
  // missing slash does not make it a different path.
  files.addSearchPath(res, /*front=*/false);
  EXPECT_THAT(files.getSearchPaths(), ElementsAre(update + "/", res + "/"));
  files.addSearchPath(res + "/", /*front=*/true);
  EXPECT_THAT(files.getSearchPaths(), ElementsAre(res + "/", update + "/"));
}

TEST_F(FileUtils, LookOnlyFunctionsResolveResourceNames) {
  makeResourceFolders();
  files.setSearchPaths({update, res});
  EXPECT_EQ(files.getStringFromFile("shared.txt").value, "from update");
  EXPECT_EQ(files.getDataFromFile("ui/only-res.png").value, (Bytes{'p', 'n', 'g'}));
  EXPECT_TRUE(files.isFileExist("ui/only-res.png"));
  EXPECT_FALSE(files.isFileExist("ui"));
  EXPECT_TRUE(files.isDirectoryExist("ui"));
  // "from update" has 11 bytes and the copy in res has 8, so the size also tells which file was
  // taken.
  EXPECT_EQ(files.getFileSize("shared.txt").value, 11);
  EXPECT_TRUE(files.getAccessTime("shared.txt").ok);

  const auto missing = files.getStringFromFile("nowhere.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr("nowhere.txt"));
  EXPECT_FALSE(files.isFileExist("nowhere.txt"));
}

// --- whole-file reads and writes ----------------------------------------------------------------

TEST_F(FileUtils, BytesAndTextRoundTrip) {
  // Zero bytes would end a C string early, and 0x0A is a line break that text handling might
  // alter; both must come back untouched.
  const Bytes binary = {0x00, 0xFF, 0x0A, 0x00, 0x7F};
  ASSERT_TRUE(files.writeDataToFile(binary, dir.file("blob")).ok);
  EXPECT_EQ(files.getDataFromFile(dir.file("blob")).value, binary);

  const std::string text =
      "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
      "\xE4\xBD\xA0\xE5\xA5\xBD";
  ASSERT_TRUE(files.writeStringToFile(text, dir.file("text")).ok);
  EXPECT_EQ(files.getStringFromFile(dir.file("text")).value, text);

  ASSERT_TRUE(files.writeStringToFile("", dir.file("empty")).ok);
  const auto empty = files.getDataFromFile(dir.file("empty"));
  // An empty file is a success with no content, which ok tells apart from a failed read.
  EXPECT_TRUE(empty.ok);
  EXPECT_TRUE(empty.value.empty());
}

TEST_F(FileUtils, OverwriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(files.writeStringToFile("a long first version", dir.file("settings.json")).ok);
  // The second text is shorter, so a write that did not cut the file would leave the tail of the
  // first one behind.
  ASSERT_TRUE(files.writeStringToFile("short", dir.file("settings.json")).ok);
  EXPECT_EQ(files.getStringFromFile(dir.file("settings.json")).value, "short");
  EXPECT_THAT(namesIn(files, dir.path()), ElementsAre("settings.json"));
}

TEST_F(FileUtils, ReadsLargerThanOneChunkComeBackWhole) {
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    // As 7 is odd, the pattern runs through the 256 byte values before it repeats; a lost or
    // doubled chunk would change the length.
    big[i] = static_cast<char>(i * 7);
  }
  ASSERT_TRUE(files.writeStringToFile(big, dir.file("big")).ok);
  EXPECT_EQ(files.getStringFromFile(dir.file("big")).value, big);
}

TEST_F(FileUtils, FailedReadsAndWritesSayWhy) {
  const auto missing = files.getDataFromFile(dir.file("missing"));
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr(dir.file("missing")));

  // Linux lets a folder be opened for reading and fails on the read itself, so checking the open
  // alone would not catch this case.
  const auto folder = files.getStringFromFile(dir.path());
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.error.empty());

  // Writing does not create missing parent folders, and the error must name the path that the
  // caller asked for.
  const engine::Status intoMissingFolder = files.writeStringToFile("x", dir.file("no/such/file"));
  EXPECT_FALSE(intoMissingFolder.ok);
  EXPECT_THAT(intoMissingFolder.error, HasSubstr(dir.file("no/such/file")));

  // A folder where the file should go: the old content stays and no temporary is left.
  files.createDirectory(dir.file("taken"));
  EXPECT_FALSE(files.writeStringToFile("x", dir.file("taken")).ok);
  EXPECT_TRUE(files.isDirectoryExist(dir.file("taken")));
  EXPECT_THAT(namesIn(files, dir.path()), ElementsAre("taken"));
}

// --- directories ------------------------------------------------------------------------------

TEST_F(FileUtils, ListingGivesSortedNamesAndKinds) {
  files.createDirectory(dir.file("b-folder"));
  makeFile(dir.file("c-file"));
  makeFile(dir.file("a-file"));
  ASSERT_EQ(::mkfifo(dir.file("d-pipe").c_str(), 0600), 0);
  // The target is relative to the folder that holds the link, so this one leads to c-file. The
  // next link points at a name that does not exist.
  ASSERT_EQ(::symlink("c-file", dir.file("e-link").c_str()), 0);
  ASSERT_EQ(::symlink("nothing", dir.file("f-dangling").c_str()), 0);

  const auto listing = files.listDirectory(dir.path());
  ASSERT_TRUE(listing.ok) << listing.error;
  std::vector<std::pair<std::string, Kind>> seen;
  for (const auto& entry : listing.value) {
    seen.emplace_back(entry.name, entry.kind);
  }
  // The entries were created out of order, so the sorting shows. A link takes the kind of its
  // target; without a target it counts as Other, like the pipe.
  EXPECT_THAT(seen,
              ElementsAre(std::pair{"a-file", Kind::File}, std::pair{"b-folder", Kind::Directory},
                          std::pair{"c-file", Kind::File}, std::pair{"d-pipe", Kind::Other},
                          std::pair{"e-link", Kind::File}, std::pair{"f-dangling", Kind::Other}));

  EXPECT_FALSE(files.listDirectory(dir.file("missing")).ok);
  EXPECT_FALSE(files.listDirectory(dir.file("c-file")).ok);
}

TEST_F(FileUtils, CreateDirectoryMakesEveryLevelAndAcceptsAnExistingOne) {
  EXPECT_TRUE(files.createDirectory(dir.file("a/b/c")).ok);
  EXPECT_TRUE(files.isDirectoryExist(dir.file("a/b/c")));
  // Asking for a folder that is already there succeeds, so callers need no check beforehand.
  EXPECT_TRUE(files.createDirectory(dir.file("a/b/c")).ok);

  // A plain file is in the way here, both as the last part of the path and in the middle of it.
  makeFile(dir.file("a/file"));
  EXPECT_FALSE(files.createDirectory(dir.file("a/file")).ok);
  EXPECT_FALSE(files.createDirectory(dir.file("a/file/below")).ok);
}

TEST_F(FileUtils, RemoveDirectoryRemovesTheWholeTree) {
  files.createDirectory(dir.file("cache/img/2024"));
  makeFile(dir.file("cache/img/2024/a.png"));
  makeFile(dir.file("cache/top.txt"));
  // The final slash is deliberate: a folder may be named with or without it.
  EXPECT_TRUE(files.removeDirectory(dir.file("cache/")).ok);
  EXPECT_FALSE(files.isDirectoryExist(dir.file("cache")));
}

TEST_F(FileUtils, RemoveDirectoryRefusesWhatIsNotAFolder) {
  makeFile(dir.file("file"));
  files.createDirectory(dir.file("real"));
  makeFile(dir.file("real/keep"));
  ASSERT_EQ(::symlink("real", dir.file("link").c_str()), 0);

  EXPECT_FALSE(files.removeDirectory(dir.file("missing")).ok);
  EXPECT_FALSE(files.removeDirectory(dir.file("file")).ok);
  EXPECT_FALSE(files.removeDirectory(dir.file("link")).ok);
  // With a final slash the system follows the link and sees the folder "real" instead of the link.
  // Removal has to refuse this spelling too, or it would delete the contents of the target.
  EXPECT_FALSE(files.removeDirectory(dir.file("link/")).ok);
  EXPECT_TRUE(files.isFileExist(dir.file("file")));
  EXPECT_TRUE(files.isFileExist(dir.file("real/keep")));
}

// --- rename, remove, size ---------------------------------------------------------------------

TEST_F(FileUtils, RenameMovesAFileOverAnExistingOne) {
  makeFile(dir.file("new.zip"), "new");
  makeFile(dir.file("old.zip"), "old");
  EXPECT_TRUE(files.renameFile(dir.file("new.zip"), dir.file("old.zip")).ok);
  EXPECT_FALSE(files.isFileExist(dir.file("new.zip")));
  EXPECT_EQ(files.getStringFromFile(dir.file("old.zip")).value, "new");

  // The first rename moved new.zip away, so the source is now missing.
  const engine::Status missing = files.renameFile(dir.file("new.zip"), dir.file("other.zip"));
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr("new.zip"));
}

TEST_F(FileUtils, RemoveFileRemovesFilesOnly) {
  makeFile(dir.file("file"));
  files.createDirectory(dir.file("folder"));
  EXPECT_TRUE(files.removeFile(dir.file("file")).ok);
  EXPECT_FALSE(files.isFileExist(dir.file("file")));
  // The file is already gone, and removing it a second time is reported as an error.
  EXPECT_FALSE(files.removeFile(dir.file("file")).ok);
  EXPECT_FALSE(files.removeFile(dir.file("folder")).ok);
  EXPECT_TRUE(files.isDirectoryExist(dir.file("folder")));
}

TEST_F(FileUtils, FileSizeOfFilesOnly) {
  makeFile(dir.file("five"), "12345");
  makeFile(dir.file("zero"), "");
  EXPECT_EQ(files.getFileSize(dir.file("five")).value, 5);
  // Size 0 is a valid answer, so ok has to be checked to tell an empty file from a missing one.
  const auto zero = files.getFileSize(dir.file("zero"));
  EXPECT_TRUE(zero.ok);
  EXPECT_EQ(zero.value, 0);
  EXPECT_FALSE(files.getFileSize(dir.file("missing")).ok);
  EXPECT_FALSE(files.getFileSize(dir.path()).ok);
}

// --- access times -----------------------------------------------------------------------------

TEST_F(FileUtils, TouchSetsAccessTimeToNowAndKeepsModificationTime) {
  const std::string path = dir.file("cached.png");
  makeFile(path);
  // Two different past times, so that a change to either one can be told apart. The second number
  // in a pair is nanoseconds: 250000000 adds a quarter of a second.
  const timespec past[2] = {{1000000000, 250000000}, {1100000000, 0}};  // atime, mtime
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);

  const auto before = files.getAccessTime(path);
  ASSERT_TRUE(before.ok) << before.error;
  // The result is in seconds with a fraction; .25 has an exact binary form, so nothing is lost in
  // the double.
  EXPECT_DOUBLE_EQ(before.value, 1000000000.25);

  const double now = static_cast<double>(std::time(nullptr));
  ASSERT_TRUE(files.touchAccessTime(path).ok);
  const double touched = files.getAccessTime(path).value;
  // A minute either way leaves room for whole-second clocks and slow runs, while the old time lies
  // years back.
  EXPECT_GT(touched, now - 60);
  EXPECT_LT(touched, now + 60);

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The old modification time must survive; a touch that set both times to now would fail here.
  EXPECT_EQ(info.st_mtim.tv_sec, 1100000000);
}

TEST_F(FileUtils, AccessTimeOfMissingFileIsAnError) {
  EXPECT_FALSE(files.getAccessTime(dir.file("missing")).ok);
  const engine::Status touch = files.touchAccessTime(dir.file("missing"));
  EXPECT_FALSE(touch.ok);
  EXPECT_THAT(touch.error, HasSubstr("missing"));
}

// --- writable folder and the global instance --------------------------------------------------

TEST_F(FileUtils, WritablePathComesFromRedorevHome) {
  // The folder does not exist yet: asking for the writable path creates it, including its parent.
  ScopedEnv home("REDOREV_HOME", dir.file("home/redorev").c_str());
  EXPECT_EQ(files.getWritablePath(), dir.file("home/redorev/"));
  EXPECT_TRUE(files.isDirectoryExist(dir.file("home/redorev")));
}

TEST_F(FileUtils, WritablePathFallsBackToTheUsersDataFolder) {
  // The override has to be absent, as a value from the developer's own environment would win over
  // HOME.
  ScopedEnv noOverride("REDOREV_HOME", nullptr);
  ScopedEnv home("HOME", dir.path().c_str());
  EXPECT_EQ(files.getWritablePath(), dir.file(".local/share/redorev/"));
  EXPECT_TRUE(files.isDirectoryExist(dir.file(".local/share/redorev")));
}

TEST_F(FileUtils, SetWritablePathOverridesAndEndsWithSlash) {
  ScopedEnv home("REDOREV_HOME", dir.file("ignored").c_str());
  files.setWritablePath(dir.file("chosen"));
  EXPECT_EQ(files.getWritablePath(), dir.file("chosen/"));
  EXPECT_TRUE(files.isDirectoryExist(dir.file("chosen")));
  // While a folder is chosen, the one from the environment is not even created.
  EXPECT_FALSE(files.isDirectoryExist(dir.file("ignored")));

  // An empty path withdraws the choice, and the environment variable counts again.
  files.setWritablePath("");
  EXPECT_EQ(files.getWritablePath(), dir.file("ignored/"));
}

TEST_F(FileUtils, GetInstanceReturnsTheInstalledInstance) {
  // With nothing installed, repeated calls give the same default object.
  engine::FileUtils& fallback = engine::FileUtils::getInstance();
  EXPECT_EQ(&engine::FileUtils::getInstance(), &fallback);

  engine::FileUtils::setInstance(&files);
  EXPECT_EQ(&engine::FileUtils::getInstance(), &files);
  // Takes the fixture's object out again before it is destroyed, which would otherwise leave a
  // dangling pointer for later tests in the process, and shows that the default comes back.
  engine::FileUtils::setInstance(nullptr);
  EXPECT_EQ(&engine::FileUtils::getInstance(), &fallback);
}

}  // namespace
