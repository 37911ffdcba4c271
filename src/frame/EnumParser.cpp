/*
 * Holds the parser's shared cache, built on first use, and the ASCII lower-casing of its keys.
 */
#include "frame/EnumParser.h"

#include "frame/TextCase.h"

namespace tw {

std::map<std::string, int>& EnumParser::EnumDB() {
  static std::map<std::string, int> db;
  return db;
}

std::string EnumParser::Lower(std::string_view text) { return AsciiLower(text); }

}  // namespace tw
