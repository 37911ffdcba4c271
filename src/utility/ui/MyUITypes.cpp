/*
 * Turns enum values into text: each EnumName overload hands its number and its own table to
 * NameOf. The tables are positional, so their order must follow the numbers in the header.
 */
#include "utility/ui/MyUITypes.h"

#include <array>
#include <string_view>

namespace Utility {
namespace {

// The sign is tested before the cast, as a negative number would become a huge index. With the
// four scene names, 2 gives "MainMenu" and 4 gives "4".
template <size_t N>
std::string NameOf(int32_t value, const std::array<std::string_view, N>& names) {
  if (value >= 0 && static_cast<size_t>(value) < N) return std::string(names[value]);
  return std::to_string(value);
}

}  // namespace

std::string EnumName(ESceneID id) {
  static constexpr std::array<std::string_view, 4> kNames = {"Empty", "SplashScreen", "MainMenu",
                                                             "Gameplay"};
  return NameOf(static_cast<int32_t>(id), kNames);
}

std::string EnumName(EPanelID id) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "Empty",      "SplashPanel",       "MainHUDPanel", "MainMenuPanel", "TimerPanel",
      "MacroPanel", "LocalizationPanel", "PoolPanel",    "DrawPanel"};
  return NameOf(static_cast<int32_t>(id), kNames);
}

std::string EnumName(EPopupID id) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "Empty", "DialogWithoutButtons", "DialogWith1Button", "DialogWith2Buttons", "CustomPopup"};
  return NameOf(static_cast<int32_t>(id), kNames);
}

// MyUIWaitingPopup matches these names against object names, so they must equal the children of
// "Types".
std::string EnumName(EWaitingPopupID id) {
  static constexpr std::array<std::string_view, 3> kNames = {"ThreeDots", "Circle", "Search"};
  return NameOf(static_cast<int32_t>(id), kNames);
}

}  // namespace Utility
