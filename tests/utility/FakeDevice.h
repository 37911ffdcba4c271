// A device made of in-memory pieces that tests set as they need: settings, packaged resources,
// locale, network and pings, on a clock that only moves when told. Registered as the app's
// device while it lives.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/Device.h"
#include "platform/ManualClock.h"
#include "platform/desktop/DesktopPluginBridge.h"
#include "utility/MyDevice.h"

namespace tw::test {

// Keeps settings in a map in which a key has one value of one type. Reading it as another type
// gives the fallback: after SetInt of 3, GetFloat does not return 3.
class MemorySettings final : public platform::SettingsStore {
 public:
  // Looks at the key alone, so it can be true while a getter of another type still returns its
  // fallback.
  bool HasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
  int32_t GetInt(std::string_view key, int32_t fallback) const override {
    return Read<int32_t>(key).value_or(fallback);
  }
  float GetFloat(std::string_view key, float fallback) const override {
    return Read<float>(key).value_or(fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return Read<std::string>(key).value_or(std::string(fallback));
  }
  platform::Status SetInt(std::string_view key, int32_t value) override { return Put(key, value); }
  platform::Status SetFloat(std::string_view key, float value) override { return Put(key, value); }
  platform::Status SetString(std::string_view key, std::string_view value) override {
    return Put(key, std::string(value));
  }
  // Succeeds for a missing key as well, and does not count as a write.
  platform::Status DeleteKey(std::string_view key) override {
    values.erase(std::string(key));
    return {};
  }
  platform::Status DeleteAll() override {
    values.clear();
    return {};
  }
  platform::Status Save() override { return {}; }
  std::optional<platform::SettingsDamage> TakeDamageReport() override { return std::nullopt; }

  // Public, so a test can preset or inspect values without going through the setters.
  std::map<std::string, std::variant<int32_t, float, std::string>> values;
  // Counts calls to the three setters, including those that store the value already there.
  int writes = 0;

 private:
  template <class T>
  std::optional<T> Read(std::string_view key) const {
    // The map compares std::string keys, so the view has to be copied for the lookup.
    auto it = values.find(std::string(key));
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  // Replaces whatever the key held, even a value of another type.
  platform::Status Put(std::string_view key, std::variant<int32_t, float, std::string> value) {
    ++writes;
    values[std::string(key)] = std::move(value);
    return {};
  }
};

// Serves resources from `files`, whose keys are full names with extension, while callers ask for a
// path without one.
class MapResources final : public platform::Resources {
 public:
  platform::Result<std::string> Resolve(std::string_view path) const override {
    // Extensions are tried in the order of the list, so if two files differ only in extension, the
    // earlier one wins.
    for (auto ext : platform::kResourceExtensions) {
      std::string name = std::string(path) + std::string(ext);
      if (files.count(name)) return name;
    }
    return platform::Fail("no resource " + std::string(path));
  }
  platform::Result<std::vector<uint8_t>> Read(std::string_view path) const override {
    auto name = Resolve(path);
    if (!name) return platform::Fail(name.error());
    // Resolve has just found this name in `files`, so at() cannot throw.
    const std::string& text = files.at(*name);
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  std::map<std::string, std::string> files;
};

class FixedLocale final : public platform::Locale {
 public:
  std::string Language() const override { return language; }
  std::string Country() const override { return country; }
  std::string language = "en";
  std::string country = "US";
};

// A set override beats `reachable`: with reachable true and an override of false the answer is
// false. Passing nullopt returns control to the field.
class SwitchReachability final : public platform::Reachability {
 public:
  bool IsReachable() const override { return override_.value_or(reachable); }
  // The parameter hides the member of the same name, so this changes the override and leaves the
  // field alone.
  void SetOverride(std::optional<bool> reachable) override { override_ = reachable; }
  bool reachable = true;

 private:
  std::optional<bool> override_;
};

// Every ping answers with `roundTripMs` once `answered` is set (-1: a failed ping).
class ScriptedPing final : public platform::Ping {
 public:
  // Shared by the ping piece and its requests, so a test can start a ping first and decide the
  // answer later. Setting `answered` completes all requests that hold this state together.
  struct State {
    bool answered = false;
    int roundTripMs = -1;
  };
  class Request final : public platform::PingRequest {
   public:
    explicit Request(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool IsDone() const override { return state_->answered; }
    // Gives -1 until answered, so a caller has to check IsDone to tell a waiting ping from a
    // failed one.
    int RoundTripMs() const override { return state_->answered ? state_->roundTripMs : -1; }

   private:
    std::shared_ptr<State> state_;
  };
  std::unique_ptr<platform::PingRequest> Start(std::string_view ipv4,
                                               std::chrono::milliseconds) override {
    // Records the address for the test to check; the timeout is ignored, so a ping waits until the
    // state says otherwise.
    started.emplace_back(ipv4);
    return std::make_unique<Request>(state);
  }
  std::shared_ptr<State> state = std::make_shared<State>();
  std::vector<std::string> started;
};

// Owns the pieces through `device_` and keeps typed raw pointers to them for tests to adjust. The
// pointers stay valid as long as this object lives and the pieces in `device_` are not replaced.
// There is one registered device at a time, so lifetimes of two fakes should not overlap.
class FakeDevice {
 public:
  FakeDevice() {
    auto clockPiece = std::make_unique<platform::ManualClock>();
    auto settingsPiece = std::make_unique<MemorySettings>();
    auto resourcesPiece = std::make_unique<MapResources>();
    auto localePiece = std::make_unique<FixedLocale>();
    auto reachabilityPiece = std::make_unique<SwitchReachability>();
    auto pingPiece = std::make_unique<ScriptedPing>();
    // The raw pointers must be taken before the moves below, which leave the unique_ptrs empty.
    clock = clockPiece.get();
    settings = settingsPiece.get();
    resources = resourcesPiece.get();
    locale = localePiece.get();
    reachability = reachabilityPiece.get();
    ping = pingPiece.get();
    device_.clock = std::move(clockPiece);
    device_.settings = std::move(settingsPiece);
    device_.resources = std::move(resourcesPiece);
    device_.locale = std::move(localePiece);
    device_.reachability = std::move(reachabilityPiece);
    device_.ping = std::move(pingPiece);
    device_.screen = std::make_unique<platform::Screen>();
    device_.certificates = std::make_unique<platform::CertificateStore>();
    // Built after the locale and certificates, because it takes both by dereferencing the pointers
    // stored in `device_`.
    device_.plugins = std::make_unique<platform::desktop::DesktopPluginBridge>(
        *device_.locale, *device_.certificates);
    // Registered last, when all the pieces are in place.
    Utility::MyDevice::Set(&device_);
  }
  // Runs before `device_` is destroyed, so the app is not left pointing at a dead device.
  ~FakeDevice() { Utility::MyDevice::Set(nullptr); }
  // Copying is ruled out because the address of `device_` is registered and the raw pointers refer
  // to its pieces.
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;

  platform::Device& device() { return device_; }

  platform::ManualClock* clock;
  MemorySettings* settings;
  MapResources* resources;
  FixedLocale* locale;
  SwitchReachability* reachability;
  ScriptedPing* ping;

 private:
  platform::Device device_;
};

}  // namespace tw::test
