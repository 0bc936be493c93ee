/*
 * Finds, reads, writes and manages files, returning failures as text that names the path and the
 * system's reason. Lookups by name go through resolve, which tries the search paths in order,
 * while writing, listing, renaming and removing take the path as given. Reads and writes share two
 * helpers: one reads to the end whatever size was announced, the other replaces the target by
 * renaming a finished temporary file. The search paths and the writable folder are the object's
 * state; the installed instance is shared by the whole process.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Not owned: whoever installs an instance keeps it alive for as long as it is installed. Null
// selects the built-in fallback.
FileUtils* installedInstance = nullptr;

// Gives, for example, "cannot open 'a.txt': No such file or directory".
std::string reason(std::string_view what, const std::string& path, std::error_code code) {
  return std::string(what) + " '" + path + "': " + code.message();
}

std::string reason(std::string_view what, const std::string& path, int errnoValue) {
  return reason(what, path, std::error_code(errnoValue, std::generic_category()));
}

std::string notInSearchPaths(const std::string& filename) {
  return "not found in the search paths: '" + filename + "'";
}

std::string withTrailingSlash(std::string path) {
  // An empty path stays empty; a slash alone would turn it into the root folder.
  if (!path.empty() && path.back() != '/') {
    path.push_back('/');
  }
  return path;
}

// "dir/" would make lstat follow a link named "dir"; the operations that must not follow links
// work on the name itself.
std::string withoutTrailingSlashes(std::string path) {
  // Stops at one character, so that "/" remains the root instead of becoming empty.
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

// The first setting that is present and not empty wins. REDOREV_HOME is used exactly as given,
// while the others get the application's subfolder: a HOME of /home/u gives
// /home/u/.local/share/redorev.
std::string defaultWritablePath() {
  if (const char* home = std::getenv("REDOREV_HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  std::string userHome;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    userHome = home;
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
    userHome = entry->pw_dir;
  } else {
    userHome = "/tmp";
  }
  return userHome + "/.local/share/redorev";
}

// Owns one descriptor and closes it on every way out of a function. Copying is disabled because
// two owners would close the same number twice.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now so that the caller sees the error a close can report (a deferred write failure).
  int close() {
    int rc = ::close(fd_);
    // Marks it closed even after an error, so that the destructor does not close a number that may
    // by then belong to another file.
    fd_ = -1;
    return rc;
  }

private:
  int fd_;
};

// Reads the file at path into a string or byte vector. An empty path means that the lookup found
// nothing; filename serves just to name the request in that message.
template <class Bytes>
Result<Bytes> readWholeFile(const std::string& filename, const std::string& path) {
  if (path.empty()) {
    return Result<Bytes>::failure(notInSearchPaths(filename));
  }
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return Result<Bytes>::failure(reason("cannot open", path, errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return Result<Bytes>::failure(reason("cannot read", path, errno));
  }
  // Opening a folder for reading succeeds on Linux, so it is turned away here with a clear
  // message.
  if (S_ISDIR(info.st_mode)) {
    return Result<Bytes>::failure("cannot read '" + path + "': it is a folder");
  }

  // Size the buffer from fstat, then keep reading to the end: the file may have grown since, and
  // some files (under /proc, pipes) report no size at all.
  Bytes bytes;
  bytes.resize(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
  std::size_t filled = 0;
  for (;;) {
    ssize_t count;
    // Reads straight into the buffer while it has room, then through a spill block. For a file of
    // 10 bytes the first read may fill the buffer, and the next goes to the spill block, returns 0
    // and ends the loop.
    if (filled < bytes.size()) {
      count = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    } else {
      char spill[16384];
      count = ::read(file.get(), spill, sizeof spill);
      if (count > 0) {
        bytes.insert(bytes.end(), spill, spill + count);
      }
    }
    if (count < 0) {
      // A signal interrupted the call before any data arrived; nothing is lost by reading again.
      if (errno == EINTR) {
        continue;
      }
      return Result<Bytes>::failure(reason("cannot read", path, errno));
    }
    if (count == 0) {
      break;
    }
    // After a spill the buffer has grown by the same count, so filled never exceeds its size.
    filled += static_cast<std::size_t>(count);
  }
  // Cuts off the unused tail when the file turned out shorter than fstat said.
  bytes.resize(filled);
  return Result<Bytes>::success(std::move(bytes));
}

// Makes a finished rename survive a power cut: the new directory entry is on disk once the folder
// itself is synced. Best effort: some file systems refuse fsync on a folder.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Writes a temporary file, syncs it, closes it and renames it over the target. A failure before
// the rename leaves the old content untouched, and a reader sees either the old file or the
// complete new one.
Status writeWholeFile(const std::string& path, const void* data, std::size_t size) {
  const fs::path target(path);
  const std::string name = target.filename().string();
  // A path such as "saves/" ends in an empty file name and is rejected here.
  if (name.empty()) {
    return Status::failure("cannot write '" + path + "': not a file name");
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";

  // The temporary file sits in the target's folder so that the final rename never crosses a file
  // system, which is what makes it atomic.
  static unsigned long temporaryCounter = 0;
  std::string temporary;
  int fd = -1;
  while (fd < 0) {
    // For "saves/a.txt" in process 123 the first name is "saves/.a.txt.tmp-123-1".
    temporary = folder + "/." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
                std::to_string(++temporaryCounter);
    // O_EXCL refuses a name that already exists, such as one left behind by an earlier process
    // with the same id; the loop then tries the next counter value.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      return Status::failure(reason("cannot write", path, errno));
    }
  }
  FileDescriptor file(fd);
  // Takes the error number by value, because unlink may overwrite errno before the message is
  // built.
  auto abandon = [&](int errnoValue) {
    ::unlink(temporary.c_str());
    return Status::failure(reason("cannot write", path, errnoValue));
  };

  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  // write may accept fewer bytes than asked, so the loop continues from where it stopped. With
  // size 0 it is skipped, and the result is an empty file.
  while (written < size) {
    ssize_t count = ::write(file.get(), bytes + written, size - written);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return abandon(errno);
    }
    written += static_cast<std::size_t>(count);
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete content.
  if (::fsync(file.get()) != 0) {
    return abandon(errno);
  }
  if (file.close() != 0) {
    return abandon(errno);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    return abandon(errno);
  }
  syncFolder(folder);
  return Status::success();
}

// Follows links, so a link whose target is gone counts as absent.
bool statPath(const std::string& path, struct stat& info) {
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  if (installedInstance != nullptr) {
    return *installedInstance;
  }
  static FileUtils fallback;
  return fallback;
}

void FileUtils::setInstance(FileUtils* instance) {
  installedInstance = instance;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string normalised = withTrailingSlash(path);
  // Adding a known path moves it instead of duplicating it: with "a/" and "b/" listed, adding "b"
  // at the front gives "b/", "a/". The slash added first makes "b" and "b/" equal.
  std::erase(searchPaths_, normalised);
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), std::move(normalised));
  } else {
    searchPaths_.push_back(std::move(normalised));
  }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& path : paths) {
    // Of repeated paths the last position counts: "a", "b", "a" becomes "b/", "a/".
    addSearchPath(path);
  }
}

// Returns the first match in search order, or an empty string. Existence is all it checks, so a
// folder matches too.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  struct stat info {};
  // An empty name joined to a search path would match that folder itself.
  if (filename.empty()) {
    return {};
  }
  if (isAbsolutePath(filename)) {
    return statPath(filename, info) ? filename : std::string();
  }
  for (const std::string& searchPath : searchPaths_) {
    std::string candidate = searchPath + filename;
    if (statPath(candidate, info)) {
      return candidate;
    }
  }
  return {};
}

// An absolute path passes unchecked, so that the operation using it reports the system's own
// reason; an empty result therefore means a relative name that was not found.
std::string FileUtils::resolve(const std::string& filename) const {
  return isAbsolutePath(filename) ? filename : fullPathForFilename(filename);
}

std::string FileUtils::getWritablePath() {
  if (writablePath_.empty()) {
    writablePath_ = withTrailingSlash(defaultWritablePath());
  }
  // Creation is tried again on each call until it succeeds once; after that the folder is not
  // checked again.
  if (!writablePathReady_) {
    std::error_code code;
    fs::create_directories(writablePath_, code);
    if (code) {
      // Reported, not fatal: every write into the folder will fail with its own reason.
      std::fprintf(stderr, "[FileUtils] %s\n",
                   reason("cannot create the writable folder", writablePath_, code).c_str());
    } else {
      writablePathReady_ = true;
    }
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  writablePath_ = withTrailingSlash(path);
  // The new folder is created by the next getWritablePath. An empty path makes that call fall back
  // to the default location.
  writablePathReady_ = false;
}

Result<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
  return readWholeFile<std::vector<std::uint8_t>>(filename, resolve(filename));
}

Result<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  return readWholeFile<std::string>(filename, resolve(filename));
}

// The path is not looked up in the search paths: a relative one is taken from the working
// directory.
Status FileUtils::writeDataToFile(std::span<const std::uint8_t> data,
                                  const std::string& path) const {
  return writeWholeFile(path, data.data(), data.size());
}

Status FileUtils::writeStringToFile(std::string_view text, const std::string& path) const {
  return writeWholeFile(path, text.data(), text.size());
}

Result<std::vector<FileUtils::DirectoryEntry>> FileUtils::listDirectory(
    const std::string& path) const {
  using Listing = Result<std::vector<DirectoryEntry>>;
  std::vector<DirectoryEntry> entries;
  std::error_code code;
  for (fs::directory_iterator it(path, code), end; !code && it != end; it.increment(code)) {
    std::error_code statusCode;
    // status follows links, so a link to a folder is listed as a directory, and one with no target
    // as Other.
    const fs::file_type type = it->status(statusCode).type();
    EntryKind kind = EntryKind::Other;
    if (!statusCode && type == fs::file_type::regular) {
      kind = EntryKind::File;
    } else if (!statusCode && type == fs::file_type::directory) {
      kind = EntryKind::Directory;
    }
    entries.push_back({it->path().filename().string(), kind});
  }
  // An error ends the loop above as well, and the entries gathered so far are dropped rather than
  // passed off as a full listing.
  if (code) {
    return Listing::failure(reason("cannot list", path, code));
  }
  // The system returns entries in no particular order; sorting by bytes makes it repeatable, with
  // "B" before "a".
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return Listing::success(std::move(entries));
}

bool FileUtils::isFileExist(const std::string& filename) const {
  struct stat info {};
  return statPath(resolve(filename), info) && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirname) const {
  struct stat info {};
  return statPath(resolve(dirname), info) && S_ISDIR(info.st_mode);
}

Status FileUtils::createDirectory(const std::string& path) const {
  std::error_code code;
  fs::create_directories(path, code);
  if (code) {
    return Status::failure(reason("cannot create folder", path, code));
  }
  struct stat info {};
  // create_directories need not report an error when the name is already taken by something other
  // than a folder, so the outcome is checked separately.
  if (!statPath(path, info) || !S_ISDIR(info.st_mode)) {
    return Status::failure("cannot create folder '" + path + "': something else is in the way");
  }
  return Status::success();
}

// Removes a folder with everything in it. Because lstat looks at the name itself, a link to a
// folder is refused with ENOTDIR and the folder it points to keeps its contents.
Status FileUtils::removeDirectory(const std::string& path) const {
  const std::string folder = withoutTrailingSlashes(path);
  struct stat info {};
  if (folder.empty() || ::lstat(folder.c_str(), &info) != 0) {
    // With an empty name lstat was not called, so errno would hold some older error; ENOENT stands
    // in for it.
    return Status::failure(reason("cannot remove folder", path, folder.empty() ? ENOENT : errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    return Status::failure(reason("cannot remove folder", path, ENOTDIR));
  }
  std::error_code code;
  fs::remove_all(folder, code);
  if (code) {
    return Status::failure(reason("cannot remove folder", path, code));
  }
  return Status::success();
}

// An existing file at the new name is replaced. The system call cannot move between file systems;
// that comes back as a failure.
Status FileUtils::renameFile(const std::string& from, const std::string& to) const {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Status::failure(reason("cannot rename", from, errno) + " (to '" + to + "')");
  }
  return Status::success();
}

// Removes a file or a link, not what the link points to. Folders are refused with EISDIR and
// belong to removeDirectory.
Status FileUtils::removeFile(const std::string& path) const {
  const std::string file = withoutTrailingSlashes(path);
  struct stat info {};
  if (file.empty() || ::lstat(file.c_str(), &info) != 0) {
    return Status::failure(reason("cannot remove", path, file.empty() ? ENOENT : errno));
  }
  if (S_ISDIR(info.st_mode)) {
    return Status::failure(reason("cannot remove", path, EISDIR));
  }
  if (::unlink(file.c_str()) != 0) {
    return Status::failure(reason("cannot remove", path, errno));
  }
  return Status::success();
}

Result<std::int64_t> FileUtils::getFileSize(const std::string& filename) const {
  const std::string path = resolve(filename);
  struct stat info {};
  if (path.empty()) {
    return Result<std::int64_t>::failure(notInSearchPaths(filename));
  }
  if (::stat(path.c_str(), &info) != 0) {
    return Result<std::int64_t>::failure(reason("cannot read the size of", path, errno));
  }
  // For folders and devices st_size is not a content length, so a size is given just for regular
  // files.
  if (!S_ISREG(info.st_mode)) {
    return Result<std::int64_t>::failure("cannot read the size of '" + path + "': not a file");
  }
  return Result<std::int64_t>::success(static_cast<std::int64_t>(info.st_size));
}

Result<double> FileUtils::getAccessTime(const std::string& filename) const {
  const std::string path = resolve(filename);
  struct stat info {};
  if (path.empty()) {
    return Result<double>::failure(notInSearchPaths(filename));
  }
  if (::stat(path.c_str(), &info) != 0) {
    return Result<double>::failure(reason("cannot read the access time of", path, errno));
  }
  // Seconds since the epoch with the fraction kept: 100 s and 500000000 ns give 100.5.
  return Result<double>::success(static_cast<double>(info.st_atim.tv_sec) +
                                 static_cast<double>(info.st_atim.tv_nsec) * 1e-9);
}

Status FileUtils::touchAccessTime(const std::string& path) const {
  // The first entry is the access time, set to now; the second is the modification time, which
  // UTIME_OMIT leaves unchanged.
  const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    return Status::failure(reason("cannot set the access time of", path, errno));
  }
  return Status::success();
}

}  // namespace engine
