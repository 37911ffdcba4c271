// GameInputController: the touch buttons' function table and its captions.
#include <nlohmann/json.hpp>

#include "engine/input/InputControlType.h"
#include "input/GameInputController.h"
#include "input/GameSettings.h"

namespace tw {

namespace {
using T = engine::InputControlType;
constexpr int N(T type) { return engine::ControlTypeNumber(type); }
}  // namespace

void GameInputController::BuildTouchTable() {
  _mapAction = {{N(T::Action1), BTN_B},    {N(T::Action2), BTN_C},     {N(T::Action3), BTN_A},
                {N(T::LeftBumper), BTN_X}, {N(T::RightBumper), BTN_Y}, {N(T::LeftTrigger), BTN_Z},
                {N(T::Action5), BTN_C1},   {N(T::Action6), BTN_C2},    {N(T::Action7), BTN_C3}};
  _mapKeyName = {{BTN_A, "Skill"},     {BTN_B, "Attack"},    {BTN_C, "Jump"},
                 {BTN_X, "Item 01"},   {BTN_Y, "Item 02"},   {BTN_Z, "Item 03"},
                 {BTN_C1, "Combo 01"}, {BTN_C2, "Combo 02"}, {BTN_C3, "Combo 03"}};
  GameSettings::LoadSettings();
  // Every member that saving writes is read back, so a swap survives a restart whole.
  for (T type : {T::Action1, T::Action2, T::Action3, T::LeftBumper, T::RightBumper, T::LeftTrigger,
                 T::Action5, T::Action6, T::Action7}) {
    auto it = GameSettings::Data.find(std::string(engine::ControlTypeName(type)));
    if (it == GameSettings::Data.end() || !it->is_number_integer()) continue;
    int value = it->get<int>();
    if (_mapKeyName.count(value)) _mapAction[N(type)] = static_cast<BUTTON>(value);
  }
}

void GameInputController::SwapButton(int btnA, int btnB) {
  auto a = _mapAction.find(btnA), b = _mapAction.find(btnB);
  if (a == _mapAction.end() || b == _mapAction.end()) return;
  std::swap(a->second, b->second);
}

std::string GameInputController::GetNameBtn(BUTTON btn) const {
  auto it = _mapKeyName.find(btn);
  return it == _mapKeyName.end() ? "" : it->second;
}

std::string GameInputController::GetNameBtnByCtrlType(int type) const {
  auto it = _mapAction.find(type);
  return it == _mapAction.end() ? "" : GetNameBtn(it->second);
}

void GameInputController::SaveInputSettings() {
  for (const auto& [type, button] : _mapAction) {
    auto name = engine::ControlTypeFromNumber(type);
    if (name)
      GameSettings::Data[std::string(engine::ControlTypeName(*name))] = static_cast<int>(button);
  }
  GameSettings::SaveSettings();
}

}  // namespace tw
