// The settings store as one JSON object in a file ("settings.json" in the data folder), with each
// value in its JSON type: integer, float (always written with a decimal point) or string. The
// whole file is rewritten atomically on each change. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

namespace tw::platform::desktop {

class JsonSettingsStore final : public SettingsStore {
 public:
  // Reads `file`. A file that cannot be read as settings is renamed to
  // "<file>.damaged-<unix ms>" and the store starts empty, with a damage report to show. A file
  // some of whose values cannot be read is kept aside the same way; the store keeps every key
  // that did read, writes them back at once, and reports the keys it dropped.
  JsonSettingsStore(std::filesystem::path file, const Clock& clock);

  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;

  Status SetInt(std::string_view key, int32_t value) override;
  Status SetFloat(std::string_view key, float value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  Status DeleteKey(std::string_view key) override;
  Status DeleteAll() override;
  Status Save() override;

  std::optional<SettingsDamage> TakeDamageReport() override;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  Status Put(std::string_view key, Value value);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::optional<SettingsDamage> damageReport_;
  bool unsaved_ = false;  // the last write failed
};

}  // namespace tw::platform::desktop
