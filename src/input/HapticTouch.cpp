/*
 * Sends vibration pulses through a plugin, with length set by a stored strength. Set-up happens on
 * enabling or on the first pulse, whichever comes first, and is shared by all instances because
 * the state is static.
 */
#include "input/HapticTouch.h"

#include "emulation/Prefs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void HapticTouch::OnEnable() {
  if (!initialised) Initialise();
}

void HapticTouch::Initialise() {
  auto* device = Utility::MyDevice::Get();
  // Without a device the plugin stays null and pulses are dropped silently, yet the set-up still
  // counts as done.
  hapticTouchClass = device ? device->plugins.get() : nullptr;
  mode = Prefs::GetInt(KEY_VIBRATION_MODE, OFF);
  initialised = true;
}

// Set up once per run: a device without the vibrator keeps the strength chosen since, rather
// than reading the stored one again at every pulse.
void HapticTouch::Vibrate() {
  if (!initialised) Initialise();
  if (mode == OFF) return;
  Vibrate(mode == WEAK ? kWeakMilliseconds : mode == STRONG ? kStrongMilliseconds : 0, -1);
}

void HapticTouch::Vibrate(int64_t milliseconds, int32_t amplitude) {
  if (!initialised) Initialise();
  if (mode == OFF || !hapticTouchClass) return;
  auto done = hapticTouchClass->CallStatic(kVibratorClass, "Vibrate", {milliseconds, amplitude});
  if (!done) platform::Log(platform::LogLevel::Warning, "CONTROL", "vibration: " + done.error());
}

void HapticTouch::SaveVibrationSetting(int value) {
  mode = value;
  Prefs::SetInt(KEY_VIBRATION_MODE, value);
}

void HapticTouch::SetTemporaryVibrationMode(int value) { mode = value; }

// Steps 0, 1, 2 and back to 0, and stores the result. It starts from the current mode, so a
// temporary one is stepped on from too.
void HapticTouch::SwitchMode() { SaveVibrationSetting(mode >= STRONG ? OFF : mode + 1); }

std::string HapticTouch::ModeName() {
  const char* key = mode == OFF ? "_HAPTIC_OFF" : mode == WEAK ? "_HAPTIC_WEAK" : "_HAPTIC_STRONG";
  return Utility::MyLocalizationManager::LoadKey(key);
}

void HapticTouch::ResetForNewRun() {
  mode = OFF;
  hapticTouchClass = nullptr;
  initialised = false;
}

}  // namespace tw
