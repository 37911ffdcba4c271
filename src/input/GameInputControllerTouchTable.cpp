// GameInputController: the touch buttons' function table and its captions.
#include <nlohmann/json.hpp>

#include "engine/input/InputControlType.h"
#include "input/GameInputController.h"
#include "input/GameSettings.h"

namespace tw {

namespace {

using T = engine::InputControlType;
constexpr int N(T type) { return engine::ControlTypeNumber(type); }

// The touch controls of the table and the console button each stands for at first, in the
// order the table is written.
struct Row {
  T control;
  GameInputController::BUTTON button;
};
constexpr Row kRows[] = {
    {T::Action1, GameInputController::BTN_B},     {T::Action2, GameInputController::BTN_C},
    {T::Action3, GameInputController::BTN_A},     {T::LeftBumper, GameInputController::BTN_X},
    {T::RightBumper, GameInputController::BTN_Y}, {T::LeftTrigger, GameInputController::BTN_Z},
    {T::Action5, GameInputController::BTN_C1},    {T::Action6, GameInputController::BTN_C2},
    {T::Action7, GameInputController::BTN_C3}};

}  // namespace

void GameInputController::BuildTouchTable() {
  _mapAction.clear();
  for (const Row& row : kRows) _mapAction[N(row.control)] = row.button;
  _mapKeyName = {{BTN_A, "Skill"},     {BTN_B, "Attack"},    {BTN_C, "Jump"},
                 {BTN_X, "Item 01"},   {BTN_Y, "Item 02"},   {BTN_Z, "Item 03"},
                 {BTN_C1, "Combo 01"}, {BTN_C2, "Combo 02"}, {BTN_C3, "Combo 03"}};
  GameSettings::LoadSettings();
  // Every member that saving writes is read back, so a swap survives a restart whole.
  for (const Row& row : kRows) {
    auto it = GameSettings::Data.find(std::string(engine::ControlTypeName(row.control)));
    if (it == GameSettings::Data.end() || !it->is_number_integer()) continue;
    int value = it->get<int>();
    if (_mapKeyName.count(value)) _mapAction[N(row.control)] = static_cast<BUTTON>(value);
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
  for (const Row& row : kRows)
    if (auto it = _mapAction.find(N(row.control)); it != _mapAction.end())
      GameSettings::Data[std::string(engine::ControlTypeName(row.control))] =
          static_cast<int>(it->second);
  GameSettings::SaveSettings();
}

}  // namespace tw
