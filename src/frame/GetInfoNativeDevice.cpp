#include "frame/GetInfoNativeDevice.h"

#include <string>

#include "frame/GameConfigs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

void GetInfoNativeDevice::getNativeRender() { getNativeDensity(); }

void GetInfoNativeDevice::getNativeDensity() {
  // The density of a display is its dots per inch over 160; a display that reports none keeps 1.
  auto* device = Utility::MyDevice::Get();
  const float dpi = device && device->screen ? device->screen->Dpi() : 0.0f;
  if (dpi <= 0) return;
  GameConfigs::nativeRender = dpi / 160.0f;
  platform::Log(platform::LogLevel::Debug, "startup",
                "Get Native density " + std::to_string(GameConfigs::nativeRender));
}

}  // namespace tw
