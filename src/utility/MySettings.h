// One value of the device's settings store under a fixed key, read with the default a missing
// key (or a missing store, in tools without a device) reads as, and written so that a failed
// write is logged rather than dropped. Every subsystem reads and writes its settings here.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace Utility::MySettings {

// The store itself, for what the functions below do not cover; none before the device is
// registered or when it has none.
[[nodiscard]] tw::platform::SettingsStore* Store();

[[nodiscard]] bool HasKey(std::string_view key);
[[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback = 0);
[[nodiscard]] float GetFloat(std::string_view key, float fallback = 0);
[[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {});

// The store keeps a value it could not write and writes it with the next change, so a failure
// is logged and most callers go on; the result says whether the value reached storage (false
// too when there is no store), for the callers that act on it.
bool SetInt(std::string_view key, int32_t value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool DeleteKey(std::string_view key);
// Writes what the store holds, after writes that failed.
bool Save();

// Logs `written` when it failed and says whether it succeeded; for writes the setters above do
// not cover.
bool Written(const tw::platform::Status& written, std::string_view key);

}  // namespace Utility::MySettings
