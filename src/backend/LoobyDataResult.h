// The lobby's answer: the relay machine of an online two-player room and the token of the first
// login there. Plain record; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "backend/JsonFields.h"

namespace tw {

struct LoobyDataResult {
  std::string domain;
  int32_t port = 0;
  std::string token;
  int64_t expiredTime = 0;  // as the lobby states it; not used
};

inline void Read(const backend_json::Json& json, LoobyDataResult& r) {
  using backend_json::Field;
  Field(json, "domain", r.domain);
  Field(json, "port", r.port);
  Field(json, "token", r.token);
  Field(json, "expiredTime", r.expiredTime);
}

}  // namespace tw
