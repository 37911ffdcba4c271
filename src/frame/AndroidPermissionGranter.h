// Asks the location-permission plugin whether coarse location is granted, and can ask for a
// permission; the plugin's answers arrive as messages to "CindralGameCore". The state is
// class-wide. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/PluginBridge.h"
#include "platform/Result.h"

namespace tw {

class AndroidPermissionGranter : public engine::Component {
 public:
  enum class Permission : int32_t { WRITE_EXTERNAL_STORAGE = 0, ACCESS_COARSE_LOCATION = 1 };

  static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";
  static constexpr const char* ACCESS_COARSE_LOCATION = "ACCESS_COARSE_LOCATION";
  static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
  static constexpr const char* PERMISSION_DENIED = "PERMISSION_DENIED";
  static constexpr const char* PERMISSION_DENIED_NEVER_ASK_AGAIN =
      "PERMISSION_DENIED_NEVER_ASK_AGAIN";
  static constexpr const char* VAZIVA_PERMISSION_GRANTER = "CindralGameCore";
  static constexpr const char* kGranterClass = "net.tavoly.regioncollector.LocationGranter";

  static inline std::function<void(std::string_view)> PermissionRequestCallback;

  static void initialize();
  [[nodiscard]] static bool initialized() { return initialized_; }
  // The plugin's answer; a failure of the bridge is passed on to the caller.
  [[nodiscard]] static platform::Result<bool> IsPermissionGranted(Permission permission);
  [[nodiscard]] static platform::Status GrantPermission(Permission permission);
  static void permissionRequestCallbackInternal(std::string_view message);

 protected:
  void OnEnable() override {
    if (!initialized_) initialize();
  }

 private:
  static inline bool initialized_ = false;
  static inline std::string vazivaPermissionGranterClass;
  static inline platform::ObjectHandle activity;
};

}  // namespace tw
