/*
 * Vets a resource path by its text alone, without touching the file system.
 */
#include "platform/Resources.h"

#include <fmt/format.h>
#include <algorithm>

namespace tw::platform {

Status CheckResourcePath(std::string_view path) {
  if (path.empty()) return Fail("empty resource path");
  if (path.front() == '/') return Fail(fmt::format("resource path \"{}\" is absolute", path));
  if (std::any_of(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\';
      }))
    return Fail("resource path holds a control character or a backslash");
  size_t start = 0;
  // Compares whole components, so "a/../b" is refused while "a..b" passes. The last component ends
  // at size(), which moves start past it and ends the loop.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..")
      return Fail(fmt::format("resource path \"{}\" leaves the resources", path));
    start = end + 1;
  }
  return {};
}

}  // namespace tw::platform
