// The display's density, read once at the splash and kept in GameConfigs::nativeRender. Main
// thread only.
#pragma once

namespace tw {

struct GetInfoNativeDevice {
  static void getNativeRender();
  static void getNativeDensity();
};

}  // namespace tw
