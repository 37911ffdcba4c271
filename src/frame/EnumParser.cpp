#include "frame/EnumParser.h"

#include <algorithm>
#include <cctype>

namespace tw {

std::map<std::string, int>& EnumParser::EnumDB() {
  static std::map<std::string, int> db;
  return db;
}

std::string EnumParser::Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace tw
