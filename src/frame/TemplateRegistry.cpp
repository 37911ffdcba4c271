/*
 * Keeps the templates in a function-local static, built on first use, so registration during
 * static initialisation finds it ready.
 */
#include "frame/TemplateRegistry.h"

namespace tw {

std::map<std::string, TemplateBuilder, std::less<>>& TemplateRegistry::Table() {
  static std::map<std::string, TemplateBuilder, std::less<>> table;
  return table;
}

void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
  Table().insert_or_assign(std::move(name), std::move(builder));
}

const TemplateBuilder* TemplateRegistry::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  // An entry holding an empty function counts as not found, so callers may invoke the result after
  // a null test alone.
  return it == table.end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, builder] : Table()) out.push_back(name);
  return out;
}

}  // namespace tw
