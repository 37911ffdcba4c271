// Two axes made of four actions of the same set, such as "Move" from left, right, down and up.
// Main thread only.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/PlayerAction.h"

namespace tw::engine {

class PlayerTwoAxisAction {
 public:
  // The four actions belong to the same set, which outlives this action.
  PlayerTwoAxisAction(std::string name, const PlayerAction& negativeX,
                      const PlayerAction& positiveX, const PlayerAction& negativeY,
                      const PlayerAction& positiveY)
      : name_(std::move(name)),
        negativeX_(negativeX),
        positiveX_(positiveX),
        negativeY_(negativeY),
        positiveY_(positiveY) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  // Each axis in -1..1, positive to the right and up.
  [[nodiscard]] Vec2 Value() const {
    auto axis = [](const PlayerAction& negative, const PlayerAction& positive) {
      return std::clamp(std::fabs(positive.Value()) - std::fabs(negative.Value()), -1.f, 1.f);
    };
    return {axis(negativeX_, positiveX_), axis(negativeY_, positiveY_)};
  }
  [[nodiscard]] bool IsPressed() const {
    return negativeX_.IsPressed() || positiveX_.IsPressed() || negativeY_.IsPressed() ||
           positiveY_.IsPressed();
  }

 private:
  std::string name_;
  const PlayerAction& negativeX_;
  const PlayerAction& positiveX_;
  const PlayerAction& negativeY_;
  const PlayerAction& positiveY_;
};

}  // namespace tw::engine
