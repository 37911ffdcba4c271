// The device the app runs on, for the static services of the library and the frame (settings,
// resources, locale, clock, network, plugins). The app registers its device once at start and
// clears it before the device is destroyed; tests register one made of fakes. Main thread only.
#pragma once

#include "platform/Device.h"

namespace Utility {

class MyDevice {
 public:
  // `device` must outlive the registration; none clears it.
  static void Set(tw::platform::Device* device);
  // None before the app has registered its device.
  [[nodiscard]] static tw::platform::Device* Get();
  // The device's settings store; none before the device is registered or when it has none.
  [[nodiscard]] static tw::platform::SettingsStore* Settings();
};

}  // namespace Utility
