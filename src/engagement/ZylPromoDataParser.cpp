/*
 * Looks up and converts single values of a JSON object, and checks the shape of web addresses. The
 * typed getters all go through FindProperty, so the platform preference holds for each of them,
 * and ReadInt32 does the number conversion for integers and flags. Pointers returned lead into the
 * caller's document and are valid only while it lives unchanged.
 */
#include "engagement/ZylPromoDataParser.h"

#include <charconv>

namespace tw {

namespace {

using Json = ZylPromoDataParser::Json;

std::optional<int32_t> ReadInt32(const Json& value) {
  if (value.is_number_integer()) {
    // Unsigned values are tested as such first, since one above INT64_MAX would turn negative when
    // read as int64_t.
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  std::string_view digits = text;
  // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  int32_t out = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // The whole text must be used up: "12px" stops at "p" and is refused, as is a value beyond 32
  // bits.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return out;
}

bool IsWord(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

const Json* ZylPromoDataParser::FindProperty(const Json& obj, std::string_view name) {
  if (!obj.is_object()) return nullptr;
  std::string key(name);
  // A null under the "-android" key counts as absent and lets the plain key through. A null under
  // the plain key is returned as a value, so callers still check the type.
  if (auto it = obj.find(key + "-android"); it != obj.end() && !it->is_null()) return &*it;
  if (auto it = obj.find(key); it != obj.end()) return &*it;
  return nullptr;
}

std::optional<std::string> ZylPromoDataParser::GetPropertyAsString(const Json& obj,
                                                                   std::string_view name) {
  const Json* value = FindProperty(obj, name);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

PromoInt ZylPromoDataParser::GetPropertyAsInt(const Json& obj, std::string_view name,
                                              int32_t fallback) {
  const Json* value = FindProperty(obj, name);
  // A missing key is readable and an unusable value is not, though both carry the fallback;
  // callers that care must look at the flag.
  if (!value) return {true, fallback};
  auto read = ReadInt32(*value);
  if (!read) return {false, fallback};
  return {true, *read};
}

PromoInt ZylPromoDataParser::GetPropertyAsBool(const Json& obj, std::string_view name,
                                               bool fallback) {
  PromoInt read = GetPropertyAsInt(obj, name, fallback ? 1 : 0);
  return {read.readable, read.value != 0 ? 1 : 0};
}

const Json* ZylPromoDataParser::GetPropertyAsObjList(const Json& obj, std::string_view name) {
  const Json* value = FindProperty(obj, name);
  return value && value->is_array() ? value : nullptr;
}

const Json* ZylPromoDataParser::GetPropertyAsDic(const Json& obj, std::string_view name) {
  const Json* value = FindProperty(obj, name);
  return value && value->is_object() ? value : nullptr;
}

bool IsAcceptedPromoAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://"))
    rest = address.substr(8);
  else if (address.starts_with("http://"))
    rest = address.substr(7);
  else
    return false;
  // An ending "/" and one of " ./?%&=" is allowed after the runs; a "/" followed by a word
  // character is an ordinary separator and run.
  auto closing = [](unsigned char c) {
    return c == ' ' || c == '.' || c == '/' || c == '?' || c == '%' || c == '&' || c == '=';
  };
  if (rest.size() >= 2 && rest[rest.size() - 2] == '/' &&
      closing(static_cast<unsigned char>(rest.back())))
    rest.remove_suffix(2);
  // Word runs separated by single characters other than line breaks: first and last are word
  // characters, no two non-word characters touch, and there are at least three characters.
  if (rest.size() < 3) return false;
  if (!IsWord(static_cast<unsigned char>(rest.front())) ||
      !IsWord(static_cast<unsigned char>(rest.back())))
    return false;
  // Starts as true because the first character has just been found to be a word character. In
  // "a..b" the second dot meets false and the address is refused.
  bool previousWord = true;
  for (unsigned char c : rest) {
    if (c == '\n' || c == '\r') return false;
    bool word = IsWord(c);
    if (!word && !previousWord) return false;
    previousWord = word;
  }
  return true;
}

}  // namespace tw
