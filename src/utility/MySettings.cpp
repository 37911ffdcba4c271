/*
 * Thin access to the device's settings store, which is fetched anew on each call, so a store
 * registered later is picked up by the next one. Getters answer with the fallback when there is no
 * store; setters pass their status through Written, which logs a failure and turns it into a bool.
 */
#include "utility/MySettings.h"

#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace Utility::MySettings {

tw::platform::SettingsStore* Store() { return MyDevice::Settings(); }

bool HasKey(std::string_view key) {
  auto* store = Store();
  return store && store->HasKey(key);
}

int32_t GetInt(std::string_view key, int32_t fallback) {
  auto* store = Store();
  return store ? store->GetInt(key, fallback) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  auto* store = Store();
  return store ? store->GetFloat(key, fallback) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  auto* store = Store();
  return store ? store->GetString(key, fallback) : std::string(fallback);
}

bool Written(const tw::platform::Status& written, std::string_view key) {
  if (written) return true;
  tw::platform::Log(tw::platform::LogLevel::Warning, "settings",
                    "cannot store " + std::string(key) + ": " + written.error());
  return false;
}

bool SetInt(std::string_view key, int32_t value) {
  auto* store = Store();
  // Without a store the expression stops at its first half: the result is false and nothing is
  // logged.
  return store && Written(store->SetInt(key, value), key);
}

bool SetFloat(std::string_view key, float value) {
  auto* store = Store();
  return store && Written(store->SetFloat(key, value), key);
}

bool SetString(std::string_view key, std::string_view value) {
  auto* store = Store();
  return store && Written(store->SetString(key, value), key);
}

bool DeleteKey(std::string_view key) {
  auto* store = Store();
  return store && Written(store->DeleteKey(key), key);
}

bool Save() {
  auto* store = Store();
  // The text stands in for a key, so the log reads "cannot store the settings: ...".
  return store && Written(store->Save(), "the settings");
}

}  // namespace Utility::MySettings
