/*
 * Keeps template builders in one process-wide map, created on first use, that Register, Unregister
 * and Find share.
 */
#include "utility/MyObjectTemplates.h"

#include <map>

namespace Utility {

namespace {
std::map<std::string, MyObjectTemplates::Builder, std::less<>>& Table() {
  static std::map<std::string, MyObjectTemplates::Builder, std::less<>> table;
  return table;
}
}  // namespace

void MyObjectTemplates::Register(std::string path, Builder builder) {
  if (!builder) {
    Unregister(path);
    return;
  }
  Table().insert_or_assign(std::move(path), std::move(builder));
}

void MyObjectTemplates::Unregister(std::string_view path) {
  auto& table = Table();
  if (auto it = table.find(path); it != table.end()) table.erase(it);
}

// The pointer stays valid until the path is unregistered; registering the path again replaces the
// builder it points to.
const MyObjectTemplates::Builder* MyObjectTemplates::Find(std::string_view path) {
  auto& table = Table();
  auto it = table.find(path);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace Utility
