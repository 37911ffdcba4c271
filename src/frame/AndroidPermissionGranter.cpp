#include "frame/AndroidPermissionGranter.h"

#include "frame/CindralDebug.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
platform::PluginBridge* Bridge() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->plugins.get() : nullptr;
}
}  // namespace

void AndroidPermissionGranter::initialize() {
  auto* bridge = Bridge();
  if (!bridge) return;
  vazivaPermissionGranterClass = kGranterClass;
  activity = bridge->CurrentActivity();
  bridge->RegisterMessageHandler(VAZIVA_PERMISSION_GRANTER, "permissionRequestCallbackInternal",
                                 &AndroidPermissionGranter::permissionRequestCallbackInternal);
  initialized_ = true;
}

platform::Result<bool> AndroidPermissionGranter::IsPermissionGranted(Permission permission) {
  CindralDebug::Log("PERMISSION", "CHECK LOCATION GRANTED STATUS");
  if (vazivaPermissionGranterClass.empty()) initialize();
  auto* bridge = Bridge();
  if (!bridge) return platform::Fail("no plugin bridge");
  auto result =
      bridge->CallStatic(vazivaPermissionGranterClass, "isCoarseLocationPermissionGranted",
                         {static_cast<int32_t>(permission)});
  if (!result) return platform::Fail(result.error());
  if (!std::holds_alternative<bool>(*result))
    return platform::Fail("isCoarseLocationPermissionGranted gave no boolean");
  return std::get<bool>(*result);
}

platform::Status AndroidPermissionGranter::GrantPermission(Permission permission) {
  CindralDebug::Log("PERMISSION", permission == Permission::ACCESS_COARSE_LOCATION
                                      ? "ASKING - ACCESS_COARSE_LOCATION"
                                      : "ASKING - WRITE_EXTERNAL_STORAGE");
  if (!initialized_) initialize();
  auto* bridge = Bridge();
  if (!bridge) return platform::Fail("no plugin bridge");
  return bridge
      ->CallStatic(vazivaPermissionGranterClass, "grantPermission",
                   {activity, static_cast<int32_t>(permission)})
      .status();
}

void AndroidPermissionGranter::permissionRequestCallbackInternal(std::string_view message) {
  if (PermissionRequestCallback) PermissionRequestCallback(message);
}

}  // namespace tw
