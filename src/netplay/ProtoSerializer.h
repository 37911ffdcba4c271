// The codec of the relay protocol: the 18 message types of msg_system and msg_ingame as
// Protocol Buffers (proto2) bytes, by the rules of proto/*.proto. Writing leaves out optional
// fields at their defaults and always writes required numbers; reading accepts fields in any
// order, keeps unknown ones, appends repeated bytes fields and merges repeated sub-messages.
// A wrong wire type, a truncated field or an enum value outside its set fails the message; a
// missing required field does not (see CheckRequired). Stateless; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "netplay/IngameMessages.h"
#include "netplay/SystemMessages.h"
#include "platform/Result.h"

namespace tw {

class ProtoSerializer {
 public:
  // Fails only for an enum value outside its set.
  template <class T>
  [[nodiscard]] platform::Result<std::vector<uint8_t>> Serialize(const T& message) const;

  template <class T>
  [[nodiscard]] platform::Result<T> Deserialize(std::span<const uint8_t> bytes) const;
};

// Ok when `message` and the sub-messages it holds carry every required field; otherwise names
// the first one missing.
template <class T>
[[nodiscard]] platform::Status CheckRequired(const T& message);

}  // namespace tw
