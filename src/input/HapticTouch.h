// Short vibration pulses as touch feedback, at the strength the player chose: off, weak or strong.
// The strength is kept under "KEY_VIBRATION_MODE"; the pulse itself is the vibrator plugin's.
// All state is per process. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace tw {

namespace platform {
class PluginBridge;
}

class HapticTouch : public engine::Component {
 public:
  static constexpr int OFF = 0, WEAK = 1, STRONG = 2;
  static constexpr const char* KEY_VIBRATION_MODE = "KEY_VIBRATION_MODE";
  static constexpr const char* kVibratorClass =
      "net.tavoly.customvibrationcontroller.VibratorController";
  static constexpr int64_t kWeakMilliseconds = 10, kStrongMilliseconds = 20;

  static void Initialise();
  // One pulse of the current strength.
  static void Vibrate();
  static void Vibrate(int64_t milliseconds, int32_t amplitude);
  static void SaveVibrationSetting(int mode);
  // Applies for the rest of the run without being stored.
  static void SetTemporaryVibrationMode(int mode);
  static void SwitchMode();
  [[nodiscard]] static int Mode() { return mode; }
  [[nodiscard]] static std::string ModeName();
  [[nodiscard]] static bool Initialised() { return initialised; }
  // Forgets the set-up, as a new process would (tests).
  static void ResetForNewRun();

 protected:
  void OnEnable() override;

 private:
  static inline int mode = OFF;
  static inline platform::PluginBridge* hapticTouchClass = nullptr;
  static inline bool initialised = false;
};

}  // namespace tw
