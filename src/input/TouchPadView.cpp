/*
 * Draws the on-screen pad and limits redraws to real changes. LateUpdate folds the visible state
 * of the controls into one number and marks the view dirty when it differs from the last; Draw
 * then paints the shown controls, taking textures from a cache keyed by path.
 */
#include "input/TouchPadView.h"

#include <functional>

#include "engine/draw/Renderer.h"
#include "engine/input/InputManager.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "input/TouchControls.h"

namespace tw {

engine::Texture* TouchPadView::Picture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto found = pictures_.find(path);
  // Whatever the load returns is stored, null included, so a path is loaded only once. The cache
  // owns the texture; callers just borrow the pointer.
  if (found == pictures_.end()) found = pictures_.emplace(path, engine::Texture::Load(path)).first;
  return found->second.get();
}

void TouchPadView::LateUpdate() {
  // Redraw only when what the pad shows changed.
  size_t s = TouchControls::Enabled() ? 1 : 2;
  engine::Vec2 screen = engine::Canvas::ScreenSize();
  for (const auto& ref : controls) {
    engine::TouchControl* c = ref.get();
    if (!c) continue;
    // Shown and held give a value from 0 to 3: starting from 1, a control both shown and held
    // yields 31 + 3 = 34.
    s = s * 31 + (c->IsShown() ? 1 : 0) + (c->IsHeld() ? 2 : 0);
    if (auto* stick = dynamic_cast<engine::TouchStick*>(c)) {
      engine::Vec2 k = stick->KnobCenter(screen);
      s = s * 31 + static_cast<size_t>(stick->Sector() + 1);
      // Fractions are cut off, so a knob movement within the same whole coordinates causes no
      // redraw.
      s = s * 31 + static_cast<size_t>(k.x) * 4099 + static_cast<size_t>(k.y);
      s = s * 31 + std::hash<std::string>{}(stick->RingPicture());
    } else if (auto* button = dynamic_cast<engine::TouchButton*>(c)) {
      s = s * 31 + std::hash<std::string>{}(button->Picture()) +
          static_cast<size_t>(button->Tint().a);
      s = s * 31 + static_cast<size_t>(c->CenterOn(screen).x);
    }
  }
  if (s != signature_) {
    signature_ = s;
    MarkDirty();
  }
}

void TouchPadView::Draw(engine::Renderer& renderer, float alpha) {
  engine::Vec2 screen = engine::Canvas::ScreenSize();
  for (const auto& ref : controls) {
    engine::TouchControl* c = ref.get();
    if (!c || !c->IsShown()) continue;
    if (auto* stick = dynamic_cast<engine::TouchStick*>(c)) {
      // The ring is drawn before the knob so that the knob lies on top. The tint's own alpha is
      // scaled by the view's: 128 at a view alpha of 0.5 gives about 0.25.
      if (engine::Texture* ring = Picture(stick->RingPicture()))
        renderer.DrawTexture(*ring, stick->ScreenRect(screen), {},
                             stick->RingTint().WithAlpha(stick->RingTint().a / 255.f * alpha));
      if (engine::Texture* knob = Picture(stick->KnobPicture()))
        renderer.DrawTexture(*knob, stick->KnobRect(screen), {},
                             stick->KnobTint().WithAlpha(stick->KnobTint().a / 255.f * alpha));
    } else if (auto* button = dynamic_cast<engine::TouchButton*>(c)) {
      if (engine::Texture* face = Picture(button->Picture())) {
        // Wide art (START) keeps its shape inside the control's square.
        engine::Rect r = button->ScreenRect(screen);
        // Keeps the full width and centres the height: 200 by 100 art in an 80-unit square becomes
        // 80 by 40, moved down by 20. The size checks also prevent a division by zero.
        if (face->width() > 0 && face->height() > 0 && face->width() != face->height()) {
          float h = r.w * static_cast<float>(face->height()) / static_cast<float>(face->width());
          r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
        renderer.DrawTexture(*face, r, {},
                             button->Tint().WithAlpha(button->Tint().a / 255.f * alpha));
      }
    }
  }
}

}  // namespace tw
