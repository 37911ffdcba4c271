// The app's one input manager for play: once per frame it turns the active device (the on-screen
// pad, the keyboard or a game controller) into player 1's 13-byte console button array, raises
// the change callback when the array changed, makes the gamepad profile follow the active device,
// and turns a long press of a gamepad START into the pause menu. Player 2's array stays zero.
// Main thread only; the callback runs inside the poll.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "frame/CindralSingleton.h"
#include "input/ButtonArray.h"
#include "input/KorvanePlayerActions.h"

namespace tw {

namespace engine {
class InputDevice;
class Scene;
}  // namespace engine
class PlayGameScene;

class GameInputController : public CindralSingleton<GameInputController> {
 public:
  enum BUTTON : uint8_t {
    BTN_A = 0,
    BTN_B = 1,
    BTN_C = 2,
    BTN_X = 3,
    BTN_Y = 4,
    BTN_Z = 5,
    BTN_START = 6,
    BTN_MODE = 7,
    BTN_UP = 8,
    BTN_DOWN = 9,
    BTN_LEFT = 10,
    BTN_RIGHT = 11,
    BTN_REWIND = 12,
    BTN_C1 = 13,
    BTN_C2 = 14,
    BTN_C3 = 15,
  };
  enum class InputMode : int32_t { TOUCH = 0, HANDHELD = 1 };
  using OnInputChange = std::function<void()>;

  static constexpr float BACK_MENU_PRESS_THRESHOLD = 0.66f;
  // The action of a gamepad slot that the function mapping binds to nothing: it presses nothing.
  static constexpr int32_t NO_ACTION = -1;

  static inline InputMode currentInputMode = InputMode::TOUCH;
  // The console button fired by each gamepad slot, from the function mapping.
  static inline int32_t CONTROLLER_A_ACTION = 0, CONTROLLER_B_ACTION = 0, CONTROLLER_X_ACTION = 0,
                        CONTROLLER_Y_ACTION = 0, CONTROLLER_L1_ACTION = 0, CONTROLLER_L2_ACTION = 0,
                        CONTROLLER_R1_ACTION = 0, CONTROLLER_R2_ACTION = 0;

  OnInputChange onInputChange;
  void SetCBInputHasChange(OnInputChange cb) { onInputChange = std::move(cb); }

  [[nodiscard]] const ::tw::PlayerKeys& PlayerKeys() const { return keys; }
  [[nodiscard]] KorvanePlayerActions* PlayerActions() const { return playerActions.get(); }
  void ClearInput(int playerIndex);
  void SetButtonMapping();
  // The console button the function mapping gives a gamepad slot ("A" ... "R2"); NO_ACTION when
  // the slot is bound to no function, so that a key moved away by a remap stops working.
  [[nodiscard]] static int32_t MapControllerKeyToKorvaneKey(const std::string& controllerKey);

  // One poll; the engine runs it every frame while the controller is on.
  void PollInput();

  bool isEnableUpdate = true;
  bool isKeyBindingEnabled = false;
  // The remap dialog's receiver of the next pressed slot label, while it listens.
  std::function<void(const std::string&)> dialogControllerMapping;
  engine::Ref<PlayGameScene> mPlayGameScene;

  // --- touch button function table (captions of the touch controls)
  void SwapButton(int btnA, int btnB);
  [[nodiscard]] std::string GetNameBtn(BUTTON btn) const;
  [[nodiscard]] std::string GetNameBtnByCtrlType(int type) const;
  [[nodiscard]] const std::map<int, BUTTON>& MapKey() const { return _mapAction; }
  void SaveInputSettings();

 protected:
  void RegisterInstance() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PrepareInput();
  void OnNewSceneLoaded(engine::Scene& scene);
  void BuildTouchTable();
  void Press(int playerIndex, int button);
  void UpdateActionButtons(int playerIndex, engine::InputDevice& device);
  void UpdateDPad(int playerIndex, engine::InputDevice& device);
  // One gamepad slot; START slots only report whether they are held.
  void ApplyControllerButtonAction(int playerIndex, engine::InputDevice& device, int button,
                                   int actionID, bool& startHeld);
  void ApplyStart(int playerIndex, bool held);

  ::tw::PlayerKeys keys{};
  ButtonArray pre_keys{};
  std::unique_ptr<KorvanePlayerActions> playerActions;
  float mMenuPressTimes[2] = {0, 0};
  bool mIsPlayerAction = false;
  int sceneLoadedId_ = 0;
  std::map<int, BUTTON> _mapAction;
  std::map<int, std::string> _mapKeyName;
};

}  // namespace tw
