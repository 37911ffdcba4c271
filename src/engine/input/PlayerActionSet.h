// A player's actions, read from one device (or the active one) and the keyboard. The set is
// updated by the InputManager each frame, right after the devices; it owns its actions.
//
// Listening: while an action listens, the next control that goes down on the set's device, or
// key on the keyboard, is offered to `listenOptions.decide`. Accept binds it and ends the
// listening; Reject drops it and keeps listening; Cancel drops it and ends the listening.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PlayerAction.h"
#include "engine/input/PlayerTwoAxisAction.h"

namespace tw::engine {

class PlayerActionSet : public Lived {
 public:
  enum class Verdict { Accept, Reject, Cancel };
  struct ListenOptions {
    std::function<Verdict(const PlayerAction&, const ActionBinding&)> decide;  // none: accept
  };

  // Registers with the InputManager, when there is one, to be updated every frame.
  PlayerActionSet();
  ~PlayerActionSet() override;

  PlayerAction& CreateAction(std::string name);
  PlayerTwoAxisAction& CreateTwoAxisAction(std::string name, const PlayerAction& negativeX,
                                           const PlayerAction& positiveX,
                                           const PlayerAction& negativeY,
                                           const PlayerAction& positiveY);
  [[nodiscard]] PlayerAction* Find(std::string_view name) const;
  [[nodiscard]] const std::vector<std::unique_ptr<PlayerAction>>& actions() const {
    return actions_;
  }

  // The device whose controls the bindings read; none means the active device.
  void SetDevice(InputDevice* device) { device_ = device; }
  [[nodiscard]] InputDevice* device() const;

  ListenOptions listenOptions;
  Signal<PlayerAction&, const ActionBinding&> bindingAdded;
  Signal<PlayerAction&, const ActionBinding&> bindingRejected;

  // Reads every action and serves listening; the InputManager calls it once per frame.
  void Update();

 private:
  void Listen(PlayerAction& action, const InputDevice* device, const Keyboard* keyboard);

  std::vector<std::unique_ptr<PlayerAction>> actions_;
  std::vector<std::unique_ptr<PlayerTwoAxisAction>> twoAxisActions_;
  Ref<InputDevice> device_;
};

}  // namespace tw::engine
