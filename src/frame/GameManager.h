// The app-wide manager that lives from the first scene to the end of the process: the play mode
// of the next game, the sound setting, the detection of an app update and the counters of the
// rate-the-app prompt. It reads the build configuration when it wakes. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/CindralSingleton.h"

namespace tw {

class GameManager : public CindralSingleton<GameManager> {
 public:
  enum class PlayingMode : int32_t {
    None = 0,
    Single = 1,
    Multiplayer_Local = 2,
    Multiplayer_Online = 3
  };
  enum class RateUsPlacement : int32_t { MainMenu = 0, CloudSave = 1 };

  static constexpr const char* soundPref = "SoundSetting";
  static constexpr const char* kHasRated = "HasRated";
  static constexpr const char* kAppOpen = "AppOpen";
  static inline bool usingCompression = true;

  [[nodiscard]] PlayingMode ModePlay() const { return modePlay; }
  void SetModePlay(PlayingMode mode) { modePlay = mode; }
  [[nodiscard]] bool SOUND_ENABLE() const { return soundSetting; }
  [[nodiscard]] bool HasJustBeenUpdated() const { return _hasJusBeenUpdated; }

  void LoadSoundSetting();
  void SaveSoundSetting(bool enable);

  // Compares the app's version with the one seen last, number by number; a newer one is stored
  // and marks the app as just updated.
  void CheckIfGameHasBeenUpdated();
  // 1 for the empty text; otherwise the digits without the dots as one number ("1.0.0" gives
  // 100); 0 when that is no number.
  [[nodiscard]] static int32_t GetVersionInNumber(std::string_view v);
  // The numbers of a dotted version ("1.10.0" gives 1, 10, 0); none when it is not digits
  // separated by dots.
  [[nodiscard]] static std::optional<std::vector<uint32_t>> ParseVersion(std::string_view v);
  // Whether `newer` comes after `older`, number by number (a missing number counts as 0).
  [[nodiscard]] static bool IsNewerVersion(const std::vector<uint32_t>& newer,
                                           const std::vector<uint32_t>& older);

  [[nodiscard]] static int32_t RateUsCount();
  static void SetRateUsCount(int32_t value);
  [[nodiscard]] static int32_t HasRated();
  static void SetHasRated(int32_t value);
  [[nodiscard]] static int32_t DialogSubscribeShownCount();
  static void SetDialogSubscribeShownCount(int32_t value);
  // The rate-the-app rule, over the app starts that analytics counts.
  [[nodiscard]] bool ShouldShowRateUsDialog(RateUsPlacement placement) const;
  bool HasShowedRateUsDialog = false;

 protected:
  void RegisterInstance() override;
  void OnEnable() override;

 private:
  PlayingMode modePlay = PlayingMode::None;
  bool soundSetting = true;
  bool _hasJusBeenUpdated = false;
  bool updateChecked_ = false;
};

}  // namespace tw
