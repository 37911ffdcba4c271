// Time as the server sees it: milliseconds since 1970-01-01 UTC from a clock that tests can
// replace, and the date text of the wire. Any thread may call it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Services {

// Milliseconds since 1970-01-01 00:00:00 UTC. Must be safe to call from any thread.
using Clock = std::function<std::int64_t()>;

[[nodiscard]] std::int64_t SystemMilliseconds();

// "dd/MM/yyyy HH:mm:ss", UTC, day first.
[[nodiscard]] std::string FormatWireDate(std::int64_t milliseconds);

}  // namespace Services
