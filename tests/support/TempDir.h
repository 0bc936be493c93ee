#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Each test case makes its own, so no case sees another's files or the real home.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, without a trailing "/".
  const std::string& path() const { return path_; }
  // `path() + "/" + name`.
  std::string file(std::string_view name) const;

private:
  std::string path_;
};

}  // namespace testsupport
