#include "platform/desktop/JsonSettingsStore.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tw::platform::desktop {
namespace {

using Json = nlohmann::ordered_json;
constexpr uint64_t kMaxSettingsBytes = 16 << 20;

// Deeper than this a value is not parsed at all: the parser would run out of stack.
constexpr int kMaxDepth = 64;

// The settings are one flat object; a value deeper in it is dropped later, one key at a time.
Result<Json> ParseObject(const std::vector<uint8_t>& bytes) {
  bool tooDeep = false;
  Json parsed = Json::parse(
      bytes.begin(), bytes.end(),
      [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      /*allow_exceptions=*/false);
  if (tooDeep) return Fail("nested too deeply");
  if (parsed.is_discarded()) return Fail("not JSON");
  if (!parsed.is_object()) return Fail("not a JSON object");
  return parsed;
}

// The value as the store holds it, or none when it is no integer, float or text it can keep.
std::optional<std::variant<int32_t, float, std::string>> ReadValue(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Beyond a float's range a value would be written back as null, and the next start would find
  // the file damaged.
  if (value.is_number_float() && std::isfinite(value.get<double>()) &&
      std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
    return value.get<float>();
  if (value.is_number_unsigned() &&
      value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()})
    return static_cast<int32_t>(value.get<uint64_t>());
  if (value.is_number_integer() && !value.is_number_unsigned() &&
      value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
      value.get<int64_t>() <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(value.get<int64_t>());
  return std::nullopt;
}

}  // namespace

JsonSettingsStore::JsonSettingsStore(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)) {
  std::error_code exists;
  if (!std::filesystem::exists(file_, exists)) return;  // first run

  // A file that does not read at all starts from the defaults; a value that does not read loses
  // only its own key.
  std::string why;
  std::vector<std::string> dropped;
  if (auto bytes = ReadWholeFile(file_, kMaxSettingsBytes); !bytes) {
    why = bytes.error();
  } else if (auto json = ParseObject(*bytes); !json) {
    why = json.error();
  } else {
    for (const auto& [key, value] : json->items()) {
      if (auto kept = ReadValue(value))
        values_.emplace(key, std::move(*kept));
      else
        dropped.push_back(key);
    }
  }
  if (why.empty() && dropped.empty()) return;
  if (!why.empty()) values_.clear();

  std::filesystem::path kept = file_;
  kept += fmt::format(".damaged-{}", clock.UnixMillis());
  std::error_code moved;
  std::filesystem::rename(file_, kept, moved);
  const std::string where =
      moved ? std::string() : fmt::format("; the old file was kept as {}", kept.string());
  if (!why.empty()) {
    damageReport_ = SettingsDamage{
        fmt::format("The settings could not be read ({}) and start from their defaults{}.", why,
                    where),
        true};
  } else {
    std::string keys;
    for (const std::string& key : dropped) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    damageReport_ = SettingsDamage{
        fmt::format("Some settings could not be read and start from their defaults: {}{}.", keys,
                    where),
        false};
    // What did read is written at once, so that a crash before the next change keeps it.
    (void)Save();
  }
  Log(LogLevel::Error, "SETTINGS", damageReport_->message);
}

template <typename T>
const T* JsonSettingsStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

bool JsonSettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

int32_t JsonSettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : fallback;
}

float JsonSettingsStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string JsonSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

Status JsonSettingsStore::Put(std::string_view key, Value value) {
  if (auto found = values_.find(key); found != values_.end()) {
    if (found->second == value && !unsaved_) return {};  // nothing changed, nothing to write
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return Save();
}

Status JsonSettingsStore::SetInt(std::string_view key, int32_t value) { return Put(key, value); }
Status JsonSettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no such number: it would be written as null, which the next start takes as damage.
  if (!std::isfinite(value)) return Fail(fmt::format("\"{}\" cannot hold {}", key, value));
  return Put(key, value);
}
Status JsonSettingsStore::SetString(std::string_view key, std::string_view value) {
  return Put(key, std::string(value));
}

Status JsonSettingsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return {};
  values_.erase(found);
  return Save();
}

Status JsonSettingsStore::DeleteAll() {
  values_.clear();
  return Save();
}

Status JsonSettingsStore::Save() {
  Json json = Json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&, &key = key](const auto& v) { json[key] = v; }, value);
  }
  // Replace invalid UTF-8 rather than throw: a key or text from outside must not stop the save.
  const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (Status written = WriteFileAtomic(file_, text); !written) {
    Log(LogLevel::Error, "SETTINGS", written.error());
    unsaved_ = true;
    return written;
  }
  unsaved_ = false;
  return {};
}

std::optional<SettingsDamage> JsonSettingsStore::TakeDamageReport() {
  return std::exchange(damageReport_, std::nullopt);
}

}  // namespace tw::platform::desktop
