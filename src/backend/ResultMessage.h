// The backend's reply envelope {status, code, message, data} and how a reply body is read into it.
// The success tests look at `status`, never at the HTTP status. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backend/JsonFields.h"
#include "platform/Result.h"
#include "utility/ParseJson.h"

namespace tw {

template <class T>
struct ResultMessage {
  int32_t status = 0;
  int32_t code = 0;
  std::string message;
  T data{};
  // Whether "data" was present with a value that fits T.
  bool hasData = false;
};

namespace backend_json {

inline void ReadData(const Json& value, std::string& out, bool& has) {
  if (value.is_string()) {
    out = value.get<std::string>();
    has = true;
  }
}
inline void ReadData(const Json& value, int32_t& out, bool& has) {
  if (!value.is_number_integer()) return;
  const auto number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return;
  out = static_cast<int32_t>(number);
  has = true;
}
inline void ReadData(const Json& value, Json& out, bool& has) {
  out = value;
  has = true;
}
template <class Record>
auto ReadData(const Json& value, Record& out, bool& has) -> decltype(Read(value, out), void()) {
  if (value.is_object()) {
    Read(value, out);
    has = true;
  }
}

}  // namespace backend_json

// The envelope of a reply body; fails when the body is not a JSON object.
template <class T>
[[nodiscard]] platform::Result<ResultMessage<T>> ParseResultMessage(std::string_view body) {
  auto parsed = Utility::ParseJson(body);
  if (!parsed) return platform::Fail("the reply is not JSON: " + parsed.error());
  if (!parsed->is_object()) return platform::Fail("the reply is not a JSON object");
  ResultMessage<T> envelope;
  backend_json::Field(*parsed, "status", envelope.status);
  backend_json::Field(*parsed, "code", envelope.code);
  backend_json::Field(*parsed, "message", envelope.message);
  if (auto data = parsed->find("data"); data != parsed->end())
    backend_json::ReadData(*data, envelope.data, envelope.hasData);
  return envelope;
}

}  // namespace tw
