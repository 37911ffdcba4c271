/*
 * Keeps one borrowed device pointer for the whole process; Set replaces it without destroying the
 * previous device, and both getters read it anew.
 */
#include "utility/MyDevice.h"

namespace Utility {

namespace {
tw::platform::Device* gDevice = nullptr;
}

void MyDevice::Set(tw::platform::Device* device) { gDevice = device; }

tw::platform::Device* MyDevice::Get() { return gDevice; }

tw::platform::SettingsStore* MyDevice::Settings() {
  return gDevice ? gDevice->settings.get() : nullptr;
}

}  // namespace Utility
