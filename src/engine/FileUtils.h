#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "engine/Status.h"

namespace engine {

// File system services: resource lookup through search paths, the writable folder, whole-file reads
// and writes, and the directory and metadata operations the update and cache code need.
//
// Functions that only look at a file (reads, exists, size, access time) take a resource name: an
// absolute path is used as it is, a relative name is looked up in the search paths. Functions that
// change the file system (writes, create, remove, rename, touch) take the path exactly as given.
// Ordinary I/O failures come back as Status / Result values with a reason, never as exceptions.
class FileUtils {
public:
  enum class EntryKind { File, Directory, Other };

  struct DirectoryEntry {
    std::string name;  // the entry's own name, without the folder
    EntryKind kind = EntryKind::Other;
  };

  FileUtils() = default;

  // The instance the system's code reaches globally: the one installed with setInstance, or a
  // default-made one when none is installed. setInstance does not take ownership; nullptr
  // uninstalls.
  static FileUtils& getInstance();
  static void setInstance(FileUtils* instance);

  // Search paths are kept with a trailing "/" (an empty path means the working folder). Adding a
  // path that is already present moves it instead of listing it twice.
  void addSearchPath(const std::string& path, bool front = false);
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // An absolute name when it exists, else the first search path entry that holds the name (file or
  // folder); empty text when nothing matches.
  std::string fullPathForFilename(const std::string& filename) const;
  static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

  // `$REDOREV_HOME` if set, else `~/.local/share/redorev`, or what setWritablePath chose (an empty
  // path goes back to that default). Always ends with "/"; the folder is created the first time it
  // is asked for.
  std::string getWritablePath();
  void setWritablePath(const std::string& path);

  Result<std::vector<std::uint8_t>> getDataFromFile(const std::string& filename) const;
  Result<std::string> getStringFromFile(const std::string& filename) const;

  // Whole or nothing: the bytes go to a temporary file beside the target, are flushed to disk and
  // then renamed over it, so a reader sees the old content or the new one, never a part.
  Status writeDataToFile(std::span<const std::uint8_t> data, const std::string& path) const;
  Status writeStringToFile(std::string_view text, const std::string& path) const;

  // Entries sorted by name. Symbolic links are reported as what they point to; a dangling one, a
  // socket or a pipe as Other.
  Result<std::vector<DirectoryEntry>> listDirectory(const std::string& path) const;

  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& dirname) const;

  // Recursive; succeeds when the folder already exists.
  Status createDirectory(const std::string& path) const;
  // Recursive. Refuses a path that is not a folder (a file, or a link to a folder), so a mistaken
  // path cannot remove what it points to.
  Status removeDirectory(const std::string& path) const;
  // Replaces an existing file at `to`.
  Status renameFile(const std::string& from, const std::string& to) const;
  Status removeFile(const std::string& path) const;

  Result<std::int64_t> getFileSize(const std::string& filename) const;

  // Last access time in seconds since the epoch, with the sub-second part.
  Result<double> getAccessTime(const std::string& filename) const;
  // Sets the access time to now and leaves the modification time alone: the image cache evicts by
  // last use, while the update code compares modification times.
  Status touchAccessTime(const std::string& path) const;

private:
  // The path a look-only function works on, or empty when a relative name is in no search path.
  std::string resolve(const std::string& filename) const;

  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  bool writablePathReady_ = false;
};

}  // namespace engine
