/*
 * Makes a uniquely named folder with mkdtemp and deletes the whole tree when the object goes.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "redorev-test-XXXXXX").string();
  // mkdtemp replaces the trailing X's in place, so it needs a writable, null-terminated buffer
  // rather than the const pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;  // a test that broke its folder must not also abort the run
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

}  // namespace testsupport
