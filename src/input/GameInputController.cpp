// GameInputController: waking, switching on and off, the slot mapping and the poll.
#include "input/GameInputController.h"

#include <cmath>

#include "emulation/PlayGameScene.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "frame/GameConfigs.h"
#include "input/ActiveController.h"
#include "input/ControllerConfig.h"
#include "platform/Log.h"

namespace tw {

namespace {

// Pairs a slot label with the address of the static action that SetButtonMapping fills for it.
struct SlotKey {
  const char* name;
  int32_t* action;
};

const SlotKey kSlots[] = {
    {"A", &GameInputController::CONTROLLER_A_ACTION},
    {"B", &GameInputController::CONTROLLER_B_ACTION},
    {"X", &GameInputController::CONTROLLER_X_ACTION},
    {"Y", &GameInputController::CONTROLLER_Y_ACTION},
    {"L1", &GameInputController::CONTROLLER_L1_ACTION},
    {"L2", &GameInputController::CONTROLLER_L2_ACTION},
    {"R1", &GameInputController::CONTROLLER_R1_ACTION},
    {"R2", &GameInputController::CONTROLLER_R2_ACTION},
};

}  // namespace

// A duplicate returns before subscribing, so its sceneLoadedId_ stays 0 and OnDestroy has nothing
// to remove.
void GameInputController::RegisterInstance() {
  CindralSingleton<GameInputController>::RegisterInstance();
  if (isDuplicate()) return;
  BuildTouchTable();
  // Nothing polls until a client switches the controller on.
  SetEnabled(false);
  if (engine::Runtime::Exists())
    sceneLoadedId_ = engine::Runtime::Get().scenes().sceneLoaded.Add(
        engine::Bind(this, &GameInputController::OnNewSceneLoaded));
}

void GameInputController::OnDestroy() {
  if (sceneLoadedId_ && engine::Runtime::Exists())
    engine::Runtime::Get().scenes().sceneLoaded.Remove(sceneLoadedId_);
}

void GameInputController::OnNewSceneLoaded(engine::Scene&) {
  // Cleared before the lookup, so a scene without a "Canvas" leaves null and ApplyStart opens no
  // menu there.
  mPlayGameScene = nullptr;
  if (!engine::Runtime::Exists()) return;
  if (engine::Object* canvas = engine::Runtime::Get().scenes().FindObject("Canvas"))
    mPlayGameScene = canvas->Get<PlayGameScene>();
}

void GameInputController::OnEnable() { PrepareInput(); }

void GameInputController::OnDisable() { playerActions.reset(); }

void GameInputController::PrepareInput() {
  isEnableUpdate = true;
  // In mapping mode the mapping already in memory is used as it stands. A failed load is only
  // logged, and the slots are then filled from whatever mappingData holds.
  if (!ActiveController::isInMappingMode)
    if (auto loaded = ActiveController::LoadMappingData(false); !loaded)
      platform::Log(platform::LogLevel::Error, "INPUT", loaded.error());
  SetButtonMapping();
  // OnDisable destroys the set, so each switch-on after it builds a fresh one; a set that still
  // exists is kept.
  if (!playerActions) playerActions = KorvanePlayerActions::CreateWithDefaultBindings();
}

void GameInputController::SetButtonMapping() {
  for (const auto& slot : kSlots) *slot.action = MapControllerKeyToKorvaneKey(slot.name);
}

// Walks the mapping in its own order and returns the first console button whose entry names the
// slot. With "BTN_C" bound to "R1", the slot "R1" gives 2. An entry such as "BTN_MODE", absent
// from kEnds, is passed over even if its key matches, and the search goes on.
int32_t GameInputController::MapControllerKeyToKorvaneKey(const std::string& controllerKey) {
  static const std::pair<const char*, int32_t> kEnds[] = {
      {"BTN_A", BTN_A}, {"BTN_B", BTN_B}, {"BTN_C", BTN_C},         {"BTN_X", BTN_X},
      {"BTN_Y", BTN_Y}, {"BTN_Z", BTN_Z}, {"BTN_START", BTN_START}, {"BTN_REWIND", BTN_REWIND},
  };
  for (const auto& [function, keyNames] : ActiveController::mappingData) {
    if (function.find("BTN_") == std::string::npos) continue;
    // A substring test on the first two key names: a longer name that contains the label matches
    // too, and further names are ignored.
    bool match = (!keyNames.empty() && keyNames[0].find(controllerKey) != std::string::npos) ||
                 (keyNames.size() > 1 && keyNames[1].find(controllerKey) != std::string::npos);
    if (!match) continue;
    for (const auto& [name, button] : kEnds)
      if (function == name) return button;
  }
  return NO_ACTION;
}

void GameInputController::ClearInput(int playerIndex) {
  if (playerIndex < 0 || playerIndex > 1) return;
  keys[static_cast<size_t>(playerIndex)].fill(0);
}

void GameInputController::Update() {
  if (isEnableUpdate) {
    PollInput();
  } else {
    // A START let go while the poll was paused (the pause menu it opened) is over: the next
    // long press opens the menu again rather than waiting for a release it never saw.
    mMenuPressTimes[0] = mMenuPressTimes[1] = 0;
  }
}

void GameInputController::Press(int playerIndex, int button) {
  // The indices are not checked here. Callers pass BTN_ constants up to BTN_REWIND or, for mapped
  // slots, an action already tested against NUM_KEYS.
  keys[static_cast<size_t>(playerIndex)][static_cast<size_t>(button)] = 1;
  mIsPlayerAction = true;
}

void GameInputController::PollInput() {
  if (!engine::InputManager::Exists()) return;
  auto& input = engine::InputManager::Get();
  engine::InputDevice& device = input.ActiveDevice();
  // Devices are compared by address; having no device at all counts as touch mode.
  bool touch = &device == &input.nullDevice() || &device == &input.touchDevice();
  if (touch) {
    currentInputMode = InputMode::TOUCH;
  } else {
    if (input.touch().controlsEnabled()) input.touch().SetControlsEnabled(false);
    currentInputMode = InputMode::HANDHELD;
    // Comparing names first means the profile is set only when the active device differs from it,
    // not on every poll.
    if (ControllerConfig* config = ControllerConfig::Instance();
        config && device.name() != config->CurrentController().Name)
      config->SetController(device.name());
  }
  mIsPlayerAction = false;
  // The array is rebuilt from zero on each poll, so a release needs no handling: the button is
  // simply not pressed again.
  ClearInput(0);
  UpdateActionButtons(0, device);
  UpdateDPad(0, device);
  if (mIsPlayerAction) {
    mIsPlayerAction = false;
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->OnPlayerAction();
  }
  // Without a callback pre_keys stays as it was, so a callback set later is measured against the
  // last reported array. The copy is taken before the call, so the callback already sees both
  // arrays equal.
  if (onInputChange && keys[0] != pre_keys) {
    pre_keys = keys[0];
    onInputChange();
  }
}

}  // namespace tw
