// The player actions of the console pad, by name, with no bindings of their own: bindings added
// later (through listening) feed the same routing as the on-screen pad. Main thread only.
#pragma once

#include <memory>

#include "engine/input/PlayerActionSet.h"

namespace tw {

class KorvanePlayerActions : public engine::PlayerActionSet {
 public:
  KorvanePlayerActions();

  // The set without bindings; while listening, the Escape key is refused and ends the listening.
  [[nodiscard]] static std::unique_ptr<KorvanePlayerActions> CreateWithDefaultBindings();

  engine::PlayerAction& Skill;
  engine::PlayerAction& Hit;
  engine::PlayerAction& Jump;
  engine::PlayerAction& X;
  engine::PlayerAction& Y;
  engine::PlayerAction& Z;
  engine::PlayerAction& L2;
  engine::PlayerAction& Option;
  engine::PlayerAction& Menu;
  engine::PlayerAction& Left;
  engine::PlayerAction& Right;
  engine::PlayerAction& Up;
  engine::PlayerAction& Down;
  engine::PlayerTwoAxisAction& Move;
  engine::PlayerAction& Back;
  engine::PlayerAction& C1;
  engine::PlayerAction& C2;
  engine::PlayerAction& C3;
};

}  // namespace tw
