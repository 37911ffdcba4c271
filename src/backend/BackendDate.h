// The date texts the backend exchanges: "dd/MM/yyyy HH:mm:ss" (day first, 24-hour clock, UTC) for
// token expiries and cell dates, and the local "MM/dd/yyyy HH:mm:ss" of the cloud-upload stamp.
// Parsing is exact and culture-independent. Main thread only (the local form reads the time zone).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "utility/MyTime.h"

namespace tw {

// None for any text that is not a valid date in exactly that form.
[[nodiscard]] std::optional<Utility::MyTime::DateTime> ParseBackendDate(std::string_view text);
[[nodiscard]] std::string FormatBackendDate(Utility::MyTime::DateTime date);
// The device's local time of `unixMillis`, month first.
[[nodiscard]] std::string FormatLocalTimestamp(int64_t unixMillis);

}  // namespace tw
