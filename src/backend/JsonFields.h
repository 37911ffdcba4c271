// How the backend's records are read from JSON: a key is matched exactly; a key that is absent,
// or whose value has another JSON type than the field, leaves the field at its default; keys the
// record does not declare are ignored. Main thread only (plain functions on values).
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tw::backend_json {

using Json = nlohmann::ordered_json;

inline void Field(const Json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it != object.end() && it->is_string()) out = it->get<std::string>();
}

inline void Field(const Json& object, const char* key, int32_t& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return;
  const auto value = it->get<int64_t>();
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
    out = static_cast<int32_t>(value);
}

inline void Field(const Json& object, const char* key, int64_t& out) {
  auto it = object.find(key);
  if (it != object.end() && it->is_number_integer()) out = it->get<int64_t>();
}

inline void Field(const Json& object, const char* key, bool& out) {
  auto it = object.find(key);
  if (it != object.end() && it->is_boolean()) out = it->get<bool>();
}

// A record field: read when the value is an object.
template <class Record>
auto Field(const Json& object, const char* key, Record& out)
    -> decltype(Read(object, out), void()) {
  auto it = object.find(key);
  if (it != object.end() && it->is_object()) Read(*it, out);
}

// A list of records: the objects of an array, in order; other elements are skipped.
template <class Record>
void Field(const Json& object, const char* key, std::vector<Record>& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return;
  out.clear();
  for (const auto& element : *it) {
    if (!element.is_object()) continue;
    Record record;
    Read(element, record);
    out.push_back(std::move(record));
  }
}

// The value's text as JSON would write it: a text as it is, a number in decimal, else "".
inline std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
  if (value.is_number_float()) return value.dump();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return {};
}

}  // namespace tw::backend_json
