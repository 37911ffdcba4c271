/*
 * Owns the actions and refreshes them from a device and the keyboard. Update picks the two
 * sources, lets a listening action take a new press through Listen, and then has the action read
 * its bindings. Two-axis actions need no step here, since they compute from their four actions
 * when asked.
 */
#include "engine/input/PlayerActionSet.h"

#include "engine/input/InputManager.h"

namespace tw::engine {

PlayerActionSet::PlayerActionSet() {
  if (InputManager::Exists()) InputManager::Get().Register(*this);
}

PlayerActionSet::~PlayerActionSet() = default;

PlayerAction& PlayerActionSet::CreateAction(std::string name) {
  // Held by pointer, so the returned reference survives later growth of the list.
  actions_.push_back(std::make_unique<PlayerAction>(std::move(name)));
  return *actions_.back();
}

PlayerTwoAxisAction& PlayerActionSet::CreateTwoAxisAction(std::string name,
                                                          const PlayerAction& negativeX,
                                                          const PlayerAction& positiveX,
                                                          const PlayerAction& negativeY,
                                                          const PlayerAction& positiveY) {
  twoAxisActions_.push_back(std::make_unique<PlayerTwoAxisAction>(std::move(name), negativeX,
                                                                  positiveX, negativeY, positiveY));
  return *twoAxisActions_.back();
}

PlayerAction* PlayerActionSet::Find(std::string_view name) const {
  for (auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

InputDevice* PlayerActionSet::device() const {
  if (InputDevice* d = device_.get()) return d;
  return InputManager::Exists() ? &InputManager::Get().ActiveDevice() : nullptr;
}

void PlayerActionSet::Update() {
  const InputDevice* d = device();
  const Keyboard* keyboard = InputManager::Exists() ? &InputManager::Get().keyboard() : nullptr;
  // Goes by index because decide or a signal handler may create actions, which can move the
  // vector's storage.
  for (size_t i = 0; i < actions_.size(); ++i) {
    PlayerAction& a = *actions_[i];
    // Comes before the action's own update, so a binding accepted now is already read this frame.
    if (a.listening()) Listen(a, d, keyboard);
    a.Update(d, keyboard);
  }
}

void PlayerActionSet::Listen(PlayerAction& action, const InputDevice* d, const Keyboard* keyboard) {
  std::vector<ActionBinding> found;
  // When the keyboard is the device its controls are skipped, so a press of Z is offered as a key
  // and not also as Action1.
  if (d && d != keyboard)
    for (auto& c : d->controls())
      if (!c->isAlias() && c->WasPressed()) found.push_back(ActionBinding::Of(c->type()));
  if (keyboard)
    for (size_t k = 0; k < Keyboard::kKeyCount; ++k)
      if (keyboard->KeyWentDown(static_cast<Key>(k)))
        found.push_back(ActionBinding::Of(static_cast<Key>(k)));
  for (const auto& b : found) {
    Verdict v = listenOptions.decide ? listenOptions.decide(action, b) : Verdict::Accept;
    if (v == Verdict::Accept) {
      action.StopListening();
      // A binding the action already has ends the listening without a signal.
      if (action.AddBinding(b)) bindingAdded.Raise(action, b);
      return;
    }
    bindingRejected.Raise(action, b);
    if (v == Verdict::Cancel) {
      action.StopListening();
      return;
    }
  }
}

}  // namespace tw::engine
