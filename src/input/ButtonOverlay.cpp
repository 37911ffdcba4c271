/*
 * Keeps a size label beside its item: a new ratio changes the text and places the label at once,
 * and the late update repeats the placing so that it follows a drag.
 */
#include "input/ButtonOverlay.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/ButtonDragger.h"

namespace tw {

void ButtonOverlay::ScaleOffsetWithRatio(float value) {
  ratio_ = value;
  if (text) text->SetText(value == 1.f ? std::string("1.0") : fmt::format("{}", value));
  LateUpdate();
}

void ButtonOverlay::LateUpdate() {
  ButtonDragger* item = target.get();
  engine::Object* layer = object().parent();
  if (!item || !layer) return;
  const float units = layer->rect().unitScale > 0 ? layer->rect().unitScale : 1;
  const engine::Vec2 centre = item->ScreenPoint(item->position());
  auto& r = object().rect();
  r.anchorMin = r.anchorMax = {0, 0};
  r.anchoredPosition = {centre.x / units, centre.y / units};
  // With baseOffset 0.5, ratio 1.2, 108 pixels per unit and units 2, off is 0.5 * 1.2 * 108 / 2 =
  // 32.4 layer units.
  const float off = baseOffset * ratio_ * item->PixelsPerUnit() / units;
  // Above the item and towards the middle of the screen, so that it stays on screen.
  const float x = item->side == ButtonDragger::Side::RIGHT ? -off : off;
  for (engine::Component* part :
       {static_cast<engine::Component*>(bg.get()), static_cast<engine::Component*>(text.get())})
    if (part) part->object().rect().anchoredPosition = {x, off};
}

}  // namespace tw
