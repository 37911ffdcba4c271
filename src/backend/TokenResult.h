// The `data` of the sign-in and server-time replies. Plain record; main thread only.
#pragma once

#include <string>

#include "backend/JsonFields.h"

namespace tw {

struct TokenResult {
  std::string accessToken;
  std::string refreshToken;
  std::string expireDate;  // "dd/MM/yyyy HH:mm:ss", UTC
  std::string time;        // server time, whole milliseconds since 1970 as decimal text
};

inline void Read(const backend_json::Json& json, TokenResult& r) {
  using backend_json::Field;
  Field(json, "accessToken", r.accessToken);
  Field(json, "refreshToken", r.refreshToken);
  Field(json, "expireDate", r.expireDate);
  Field(json, "time", r.time);
}

}  // namespace tw
