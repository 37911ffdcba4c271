// The settings store as the play screens read and write it: one value under a fixed key, with
// the default a missing key (or a missing store, in tools without a device) reads as.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw::Prefs {

// The store itself, for values the getters below do not cover; none in tools without a device.
[[nodiscard]] inline platform::SettingsStore* Store() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->settings.get() : nullptr;
}

[[nodiscard]] inline int32_t GetInt(std::string_view key, int32_t fallback = 0) {
  auto* device = Utility::MyDevice::Get();
  return device && device->settings ? device->settings->GetInt(key, fallback) : fallback;
}
[[nodiscard]] inline float GetFloat(std::string_view key, float fallback = 0) {
  auto* device = Utility::MyDevice::Get();
  return device && device->settings ? device->settings->GetFloat(key, fallback) : fallback;
}
[[nodiscard]] inline std::string GetString(std::string_view key, std::string_view fallback = {}) {
  auto* device = Utility::MyDevice::Get();
  return device && device->settings ? device->settings->GetString(key, fallback)
                                    : std::string(fallback);
}
// The store keeps a value it could not write and writes it with the next change, so a failure
// is logged and the caller goes on.
inline void Written(const platform::Status& written, std::string_view key) {
  if (!written)
    platform::Log(platform::LogLevel::Warning, "settings",
                  "cannot store " + std::string(key) + ": " + written.error());
}
inline void SetInt(std::string_view key, int32_t value) {
  if (auto* store = Store()) Written(store->SetInt(key, value), key);
}
inline void SetFloat(std::string_view key, float value) {
  if (auto* store = Store()) Written(store->SetFloat(key, value), key);
}
inline void SetString(std::string_view key, std::string_view value) {
  if (auto* store = Store()) Written(store->SetString(key, value), key);
}

}  // namespace tw::Prefs
