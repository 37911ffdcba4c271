/*
 * Reduces the control's condition to one WidgetState and applies it to the registered content and
 * the selection frame. Update polls through Refresh, which returns early while the applied state
 * still matches. AddContent, SetSelectionFrame and Pin clear the applied state, so that the next
 * Refresh does its work again even if the state is the same.
 */
#include "engine/ui/theme/ControlFace.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/theme/SelectionFrame.h"

namespace tw::engine {

void ControlFace::AddContent(Object& content, Graphic* graphic) {
  // The content's y at this call becomes its base, so it must be in place before it is added;
  // Refresh later overwrites y from that base.
  content_.push_back(
      {Ref<Object>(&content), Ref<Graphic>(graphic), content.rect().anchoredPosition.y});
  applied_.reset();
}

void ControlFace::SetSelectionFrame(Object& frame) {
  frame_ = &frame;
  applied_.reset();
}

void ControlFace::Pin(std::optional<WidgetState> state) {
  pinned_ = state;
  if (auto* s = object().Get<Selectable>()) {
    // A pinned face shows its state through the image alone; the live transitions would undo it.
    s->transition = state ? Selectable::Transition::None : Selectable::Transition::SpriteSwap;
    auto* image = object().Get<Image>();
    if (state && image) {
      const Selectable::SpriteState& sp = s->sprites;
      std::shared_ptr<Texture> tex;
      switch (*state) {
        case WidgetState::Pressed:
          tex = sp.pressed;
          break;
        case WidgetState::Disabled:
          tex = sp.disabled;
          break;
        case WidgetState::Selected:
          tex = sp.selected;
          break;
        case WidgetState::Normal:
          tex = sp.highlighted;
          break;  // the normal art
      }
      if (tex) image->SetSprite(tex);
    }
  }
  applied_.reset();
  Refresh();
}

WidgetState ControlFace::shown() const {
  if (pinned_) return *pinned_;
  auto* s = object().Get<Selectable>();
  if (!s) return WidgetState::Normal;
  // Asked before the state, so a control that cannot be used shows as disabled whatever state()
  // returns.
  if (!s->IsInteractable()) return WidgetState::Disabled;
  switch (s->state()) {
    case Selectable::State::Pressed:
      return WidgetState::Pressed;
    case Selectable::State::Selected:
      return WidgetState::Selected;
    case Selectable::State::Disabled:
      return WidgetState::Disabled;
    default:
      return WidgetState::Normal;
  }
}

void ControlFace::Start() { Refresh(); }

void ControlFace::Update() {
  Refresh();
  // Kept in place as a list scrolls the control towards an edge.
  if (Object* frame = frame_.get(); frame && frame->activeSelf() && frame->parent())
    PlaceSelectionFrame(*frame, *frame->parent(), Theme::Get().space.focusOutset);
}

void ControlFace::Refresh() {
  const WidgetState state = shown();
  if (applied_ == state) return;
  applied_ = state;
  // With restOffset 4 and pressedOffset -2 the content drops by 6. The shift is added to baseY,
  // not to the current y, so repeated presses do not add up.
  const float dy = state == WidgetState::Pressed ? pressedOffset - restOffset : 0;
  for (auto& c : content_) {
    if (!c.object) continue;
    c.object->rect().anchoredPosition.y = c.baseY + dy;
    if (c.graphic) c.graphic->SetAlpha(state == WidgetState::Disabled ? 0.55f : 1.f);
  }
  if (frame_) frame_->SetActive(state == WidgetState::Selected);
}

}  // namespace tw::engine
