// Which way a pad or arrow press moves the selection from one control towards another: along the
// axis on which their centres lie further apart. For journeys that steer by pad or keyboard.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tw::test {

enum class Way { Up, Down, Left, Right };

// `to` is a control's "rect" from drive's state: x, y, width, height.
[[nodiscard]] inline Way Toward(const engine::Rect& from, const nlohmann::json& to) {
  const float dx = to[0].get<float>() + to[2].get<float>() / 2 - from.Center().x;
  const float dy = to[1].get<float>() + to[3].get<float>() / 2 - from.Center().y;
  if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Way::Right : Way::Left;
  return dy > 0 ? Way::Down : Way::Up;
}

}  // namespace tw::test
