/*
 * Sets the object's size to its sprite's width and height once at start; without an image nothing
 * changes, without a sprite only proportions are locked.
 */
#include "frame/GameLogo_AutoSetNativeSize.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace tw {

void GameLogo_AutoSetNativeSize::Start() {
  auto* image = object().Get<engine::Image>();
  if (!image) return;
  image->preserveAspect = true;
  if (const auto& sprite = image->sprite())
    object().rect().sizeDelta = {static_cast<float>(sprite->width()),
                                 static_cast<float>(sprite->height())};
}

}  // namespace tw
