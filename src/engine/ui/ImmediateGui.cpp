/*
 * Runs `onGUI` afresh for each handled event and each drawing; no control is stored, and one is
 * known only by its place in the call order. HandlePointer sets `event_` and Draw sets `renderer_`
 * around the run, which tells Button whether to test for a click or to paint. A press is
 * remembered between runs in `hot_` and `pointer_`, so `onGUI` must issue the same controls in the
 * same order from press to release.
 */
#include "engine/ui/ImmediateGui.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/draw/Font.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"

namespace tw::engine {

void ImmediateGui::Run() {
  next_ = 0;
  if (onGUI) onGUI(*this);
}

bool ImmediateGui::HandlePointer(const PointerEvent& event) {
  const bool owned = event.id == pointer_;
  if (event.phase != PointerEvent::Phase::Down && !owned) return false;
  event_ = &event;
  used_ = false;
  Run();
  event_ = nullptr;
  if (event.phase == PointerEvent::Phase::Up || event.phase == PointerEvent::Phase::Cancel) {
    // Cleared only after the run, because Button compares `hot_` with its own id to complete the
    // click.
    if (owned) {
      hot_ = -1;
      pointer_ = -1;
      if (Runtime::Exists()) Runtime::Get().MarkDirty();
    }
  }
  return used_ || owned;
}

void ImmediateGui::Draw(Renderer& renderer) {
  renderer_ = &renderer;
  Run();
  renderer_ = nullptr;
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  // A label uses up an id as well: a button that follows one label has id 1, when drawing and when
  // handling events.
  ++next_;
  if (renderer_) Paint(rect, text, style, false, true);
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text, const GuiStyle& style,
                          bool enabled) {
  const int id = next_++;
  if (renderer_) {
    Paint(rect, text, style, hot_ == id, enabled);
    return false;
  }
  if (!event_ || !enabled || used_) return false;
  const bool inside = rect.Contains(event_->position);
  switch (event_->phase) {
    case PointerEvent::Phase::Down:
      if (!inside || pointer_ != -1) return false;
      hot_ = id;
      pointer_ = event_->id;
      used_ = true;
      if (Runtime::Exists()) Runtime::Get().MarkDirty();
      return false;
    case PointerEvent::Phase::Up:
      if (hot_ != id) return false;
      // A release off the button still uses the event, but reports no click.
      used_ = true;
      return inside;
    default:
      return false;
  }
}

void ImmediateGui::Paint(const Rect& rect, std::string_view text, const GuiStyle& style,
                         bool pressed, bool enabled) {
  const auto& background = pressed && style.pressed ? style.pressed : style.normal;
  if (background) renderer_->DrawTexture(*background, rect);
  if (text.empty()) return;
  auto line = font::Line(text, style.fontSize, FontWeight::Bold);
  if (!line) return;
  const Vec2 size = font::Measure(text, style.fontSize, FontWeight::Bold);
  const float x = style.centred ? rect.x + (rect.w - size.x) / 2 : rect.x;
  const float y = rect.y + (rect.h - size.y) / 2;
  const Color tint = enabled ? style.textColor : style.textColor.WithAlpha(0.35f);
  renderer_->DrawTexture(*line, {x, y, size.x, size.y}, {}, tint);
}

}  // namespace tw::engine
