// The settings store as the play screens read and write it: one value under a fixed key, with
// the default a missing key (or a missing store, in tools without a device) reads as.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
inline void SetInt(std::string_view key, int32_t value) {
  auto* device = Utility::MyDevice::Get();
  if (device && device->settings) (void)device->settings->SetInt(key, value);
}

}  // namespace tw::Prefs
