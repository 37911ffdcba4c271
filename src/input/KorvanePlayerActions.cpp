/*
 * Creates the named player actions and decides how new bindings are received. The constructor
 * registers each action with the base set and keeps a reference to it; the factory then adds the
 * listening rule and two log handlers.
 */
#include "input/KorvanePlayerActions.h"

#include "platform/Log.h"

namespace tw {

// Members initialise in the order the class declares them, so the four directions must stay
// declared before Move, which is built from them.
KorvanePlayerActions::KorvanePlayerActions()
    : Skill(CreateAction("Skill")),
      Hit(CreateAction("Hit")),
      Jump(CreateAction("Jump")),
      X(CreateAction("X")),
      Y(CreateAction("Y")),
      Z(CreateAction("Z")),
      L2(CreateAction("L2")),
      Option(CreateAction("Option")),
      Menu(CreateAction("Menu")),
      Left(CreateAction("Move Left")),
      Right(CreateAction("Move Right")),
      Up(CreateAction("Move Up")),
      Down(CreateAction("Move Down")),
      Move(CreateTwoAxisAction("Move", Left, Right, Down, Up)),
      Back(CreateAction("Back")),
      C1(CreateAction("C1")),
      C2(CreateAction("C2")),
      C3(CreateAction("C3")) {}

std::unique_ptr<KorvanePlayerActions> KorvanePlayerActions::CreateWithDefaultBindings() {
  auto set = std::make_unique<KorvanePlayerActions>();
  // Called with each binding found while listening: Escape from the keyboard cancels, and anything
  // else is accepted.
  set->listenOptions.decide = [](const engine::PlayerAction&, const engine::ActionBinding& found) {
    bool escape =
        found.kind == engine::ActionBinding::Kind::Key && found.key == engine::Key::Escape;
    return escape ? Verdict::Cancel : Verdict::Accept;
  };
  set->bindingAdded.Add([](engine::PlayerAction& action, const engine::ActionBinding&) {
    platform::Log(platform::LogLevel::Debug, "INPUT", "binding added to " + action.name());
  });
  set->bindingRejected.Add([](engine::PlayerAction& action, const engine::ActionBinding&) {
    platform::Log(platform::LogLevel::Debug, "INPUT", "binding refused for " + action.name());
  });
  return set;
}

}  // namespace tw
