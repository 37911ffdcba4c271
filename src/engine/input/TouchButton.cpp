/*
 * Gives a button its look and output from whether a finger holds it, and its square from the
 * centre and size.
 */
#include "engine/input/TouchButton.h"

#include <algorithm>

namespace tw::engine {

const std::string& TouchButton::Picture() const {
  return IsPressed() ? image.pressedPicture : image.idlePicture;
}

Color TouchButton::Tint() const { return IsPressed() ? image.pressedColor : image.idleColor; }

Rect TouchButton::ScreenRect(Vec2 screen) const {
  Vec2 c = CenterOn(screen);
  float side = Pixels(image.size, screen);
  return {c.x - side / 2, c.y - side / 2, side, side};
}

void TouchButton::SetOpacity(float opacity) {
  image.idleColor = image.idleColor.WithAlpha(opacity);
  image.pressedColor = image.pressedColor.WithAlpha(opacity);
}

void TouchButton::Feed(std::map<InputControlType, float>& values) const {
  if (!IsPressed()) return;
  float& v = values[target];
  // A missing entry starts at 0 and becomes 1; a stronger value already fed by another control
  // stays.
  v = std::max(v, 1.f);
}

}  // namespace tw::engine
