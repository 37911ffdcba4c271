// The plugin classes the app calls, answered on the desktop: device region and language from the
// locale, location permission always granted, vibration as a rumble of the first open game
// controller, and HTTPS certificates kept for the HTTP layer. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/CertificateStore.h"
#include "platform/Locale.h"
#include "platform/PluginBridge.h"

namespace tw::platform::desktop {

inline constexpr std::string_view kRegionCollectorClass =
    "net.tavoly.regioncollector.DeviceRegionCollector";
inline constexpr std::string_view kLocationAccessGranterClass =
    "net.tavoly.regioncollector.LocationAccessGranter";
inline constexpr std::string_view kLocationGranterClass =
    "net.tavoly.regioncollector.LocationGranter";
inline constexpr std::string_view kVibratorClass =
    "net.tavoly.customvibrationcontroller.VibratorController";
inline constexpr std::string_view kDefaultHttpsHelperClass = "net.tavoly.httpshelper.HttpsHelper";

// A rumble of `strength` (0 to 65535) for `milliseconds`.
using Rumble = std::function<void(uint16_t strength, uint32_t milliseconds)>;

// Rumbles the first game controller that SDL has open; nothing without one.
void RumbleFirstController(uint16_t strength, uint32_t milliseconds);

struct PluginBridgeOptions {
  // The HTTPS helper's class name is a setting of the build.
  std::string httpsHelperClass{kDefaultHttpsHelperClass};
  Rumble rumble = RumbleFirstController;
};

class DesktopPluginBridge final : public PluginBridge {
 public:
  using StaticMethod = std::function<Result<PluginValue>(const std::vector<PluginValue>& args)>;

  // `locale` and `certificates` must outlive the bridge.
  DesktopPluginBridge(const Locale& locale, CertificateStore& certificates,
                      PluginBridgeOptions options = {});

  Result<PluginValue> CallStatic(std::string_view className, std::string_view method,
                                 const std::vector<PluginValue>& args) override;
  ObjectHandle CurrentActivity() const override { return kActivity; }

  void RegisterMessageHandler(std::string_view objectName, std::string_view method,
                              MessageHandler handler) override;
  void UnregisterMessageHandler(std::string_view objectName, std::string_view method) override;
  Status DeliverMessage(std::string_view objectName, std::string_view method,
                        std::string_view message) override;

  // Adds or replaces one static method.
  void RegisterStatic(std::string_view className, std::string_view method, StaticMethod call);

 private:
  static constexpr ObjectHandle kActivity{1};
  std::map<std::string, std::map<std::string, StaticMethod, std::less<>>, std::less<>> classes_;
  std::map<std::string, MessageHandler, std::less<>> handlers_;  // "object/method"
};

}  // namespace tw::platform::desktop
