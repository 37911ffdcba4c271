/*
 * Tracks whether a control is pressed, hovered, selected or disabled, and shows that on its
 * graphic by tint or sprite. Pointer and selection handlers only change flags and call ApplyState,
 * which derives the one visible state and paints it. A shared registry lists the enabled controls,
 * and FindSelectable searches it to move the selection by direction.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace tw::engine {
namespace {
// Holds plain, non-owning pointers in the order the controls were enabled, so a control must be
// erased before it goes away.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> all;
  return all;
}
}  // namespace

const std::vector<Selectable*>& Selectable::All() { return Registry(); }

// A scene torn down at shutdown destroys components without disabling them first.
Selectable::~Selectable() { std::erase(Registry(), this); }

void Selectable::OnEnable() {
  Registry().push_back(this);
  ApplyState();
}

void Selectable::OnDisable() {
  std::erase(Registry(), this);
  // The deselect the event system sends below cannot reach a component that is switched off.
  pressed_ = hovered_ = selected_ = false;
  if (auto* es = EventSystem::current(); es && es->selected() == &object())
    es->SetSelected(nullptr);
  ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = graphic;
  ApplyState();
}

Graphic* Selectable::targetGraphic() const {
  // An explicitly set graphic wins, then an Image on this object, then any other Graphic there.
  // The result may be null.
  if (Graphic* g = target_.get()) return g;
  if (auto* img = object().Get<Image>()) return img;
  return object().Get<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Otherwise a control switched off and on again during a press would still look pressed.
  if (!interactable) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // The walk starts at this object itself. One enabled CanvasGroup that is not interactable, at
  // any height, blocks everything below it.
  for (const Object* o = &object(); o; o = o->parent())
    if (auto* g = o->Get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  // The order is the priority. Pressed needs both flags, so a finger that slides off a held
  // control drops the pressed look and gets it back on return.
  if (pressed_ && hovered_) return State::Pressed;
  if (selected_) return State::Selected;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic();
  State s = state();
  if (g && transition == Transition::ColorTint) {
    // Indexed by the numeric value of State, so the entries must keep that enum's order; the
    // sprite list below depends on it too.
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected,
                           colors.disabled};
    g->SetStateTint(tints[static_cast<int>(s)]);
  } else if (auto* img = dynamic_cast<Image*>(g); img && transition == Transition::SpriteSwap) {
    // The original sprite is remembered before the first swap. It serves the Normal state and any
    // state with no sprite of its own.
    if (!normalSprite_) normalSprite_ = img->sprite();
    const std::shared_ptr<Texture>* swap[] = {nullptr, &sprites.highlighted, &sprites.pressed,
                                              &sprites.selected, &sprites.disabled};
    auto* chosen = swap[static_cast<int>(s)];
    img->SetSprite(chosen && *chosen ? *chosen : normalSprite_);
  }
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Selectable::Select() {
  // Goes through the event system, not the flag: selected_ turns true only in OnSelect.
  if (auto* es = EventSystem::current()) es->SetSelected(&object());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // Pressed requires hovering, so a press that arrives without an earlier enter must set this as
  // well.
  hovered_ = true;
  if (navigation.mode != Navigation::Mode::None) Select();
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not tied to IsInteractable, so a control disabled in mid-press still lets go.
  pressed_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyState();
}

void Selectable::OnSelect() {
  selected_ = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  selected_ = false;
  ApplyState();
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  // None must leave here, since the direction indexes the four links below, which follow the order
  // of MoveDirection.
  if (navigation.mode == Navigation::Mode::None || direction == MoveDirection::None) return nullptr;
  const Ref<Selectable>* links[] = {&navigation.left, &navigation.up, &navigation.right,
                                    &navigation.down};
  const Ref<Selectable>& link = *links[static_cast<int>(direction)];
  // Explicit navigation never falls back to the search: a missing or disabled link means no move.
  if (navigation.mode == Navigation::Mode::Explicit)
    return link && link->IsInteractable() ? link.get() : nullptr;
  // A link set on an automatic control (a row that wraps around) wins over the search.
  if (link && link->IsInteractable()) return link.get();
  // Screen y grows downwards, so up is -y.
  Vec2 dir = direction == MoveDirection::Left    ? Vec2{-1, 0}
             : direction == MoveDirection::Right ? Vec2{1, 0}
             : direction == MoveDirection::Up    ? Vec2{0, -1}
             : direction == MoveDirection::Down  ? Vec2{0, 1}
                                                 : Vec2{0, 0};
  if (dir == Vec2{0, 0}) return nullptr;
  const Rect& mine = object().rect().world;
  // Start from the edge that faces the direction, so a wide neighbour beside a tall one is
  // judged by the gap between them, not by their centres.
  Vec2 from = mine.Center() + Vec2{dir.x * mine.w / 2, dir.y * mine.h / 2};
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : Registry()) {
    if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
    Vec2 v = s->object().rect().world.Center() - from;
    float along = v.x * dir.x + v.y * dir.y;
    // Skips controls beside or behind the starting edge, and with them a zero vector, which would
    // make the score divide by zero. A centre 100 straight ahead scores 100 / 10000 = 0.01; one
    // 100 ahead and 100 aside scores 0.005. On a tie the control enabled earlier wins.
    if (along <= 0) continue;
    // Nearer and straighter ahead scores higher.
    float score = along / (v.x * v.x + v.y * v.y);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnMove(MoveDirection direction) {
  // With no neighbour that way the selection stays where it is.
  if (Selectable* next = FindSelectable(direction)) next->Select();
}

}  // namespace tw::engine
