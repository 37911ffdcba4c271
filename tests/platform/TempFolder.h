// A fresh folder under the system's temp folder, removed with everything in it at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tw::testing {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The overload with an error code does not throw on a failed removal, which would end the
    // program if it escaped a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, under the other's feet.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const {
    return path_ / child;
  }

  // Creates the parent folders first, so "assets/Configs/URL.json" works in an empty folder.
  // Existing content is replaced.
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }
  // Gives an empty string for a file that cannot be opened, so check for existence separately
  // where that matters.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tw::testing
