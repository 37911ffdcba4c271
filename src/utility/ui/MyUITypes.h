// The screen framework's enumerations. MyUIManager carries each one under the same name
// (MyUIManager::EPanelID); they live here so that the screens can name them without the manager.
// Messages show a value by its name, or by its number when it has none.
#pragma once

#include <cstdint>
#include <string>

namespace Utility {

enum class ESceneState : int32_t {
  Idle = 0,
  Unload = 1,
  Unloading = 2,
  Load = 3,
  Loading = 4,
  PosLoad = 5,
  Update = 6
};
enum class EBaseState : int32_t {
  Idle = 0,
  Init = 1,
  Enter = 2,
  Visible = 3,
  Update = 4,
  Exit = 5,
  Invisible = 6
};
enum class ESceneID : int32_t { Empty = 0, SplashScreen = 1, MainMenu = 2, Gameplay = 3 };
enum class EPanelID : int32_t {
  Empty = 0,
  SplashPanel = 1,
  MainHUDPanel = 2,
  MainMenuPanel = 3,
  TimerPanel = 4,
  MacroPanel = 5,
  LocalizationPanel = 6,
  PoolPanel = 7,
  DrawPanel = 8
};
enum class EPopupID : int32_t {
  Empty = 0,
  DialogWithoutButtons = 1,
  DialogWith1Button = 2,
  DialogWith2Buttons = 3,
  CustomPopup = 4
};
enum class EWaitingPopupID : int32_t { ThreeDots = 0, Circle = 1, Search = 2 };
enum class EToastDuration : int32_t { Short = 2000, Long = 5000 };

[[nodiscard]] std::string EnumName(ESceneID id);
[[nodiscard]] std::string EnumName(EPanelID id);
[[nodiscard]] std::string EnumName(EPopupID id);
[[nodiscard]] std::string EnumName(EWaitingPopupID id);

}  // namespace Utility
