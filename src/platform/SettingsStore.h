// The persisted key-value settings: string keys holding an integer, a float or a text. Every
// change is written to storage before the call returns. Main thread only.
//
// Values keep their type: reading a key as another type than it was stored with gives the
// default, as does a missing key. Storing a key again with another type replaces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tw::platform {

// What the start had to repair in the stored settings.
struct SettingsDamage {
  // Says what could not be read and where the old file was kept.
  std::string message;
  // Every setting starts from its default; otherwise only the keys that did not read do.
  bool allReset = true;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

  // On a failed write the value is still held in memory; the next successful write stores it.
  virtual Status SetInt(std::string_view key, int32_t value) = 0;
  // Refuses NaN and infinity, which storage cannot hold.
  virtual Status SetFloat(std::string_view key, float value) = 0;
  virtual Status SetString(std::string_view key, std::string_view value) = 0;
  virtual Status DeleteKey(std::string_view key) = 0;
  virtual Status DeleteAll() = 0;
  // Writes what is held; useful after a failed write, otherwise already done by each change.
  virtual Status Save() = 0;

  // When the stored settings could not all be read at start, what was repaired; given once,
  // then empty.
  virtual std::optional<SettingsDamage> TakeDamageReport() = 0;
};

}  // namespace tw::platform
