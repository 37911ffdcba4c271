/*
 * Turns injected pointer, wheel, navigation and text events into calls on the handler interfaces
 * of components. Inject keeps one Finger per pointer id in pointers_ from down to up: Down fixes
 * the press and drag targets, Move may turn the press into a drag, and Up ends both and decides on
 * the click. Pointer targets come from RaycastTop, while Navigate, Submit, Cancel and text entry
 * go by selected_.
 */
#include "engine/ui/EventSystem.h"

#include <exception>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {
namespace {

Ref<EventSystem> gCurrent;

// The nearest object, from `o` up through its parents, with an enabled handler of type T.
template <class T>
Object* HandlerObject(Object* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Calls `fn` on every enabled handler of type T on `o` itself. False when there was none.
template <class T, class Fn>
bool ExecuteOn(Object* o, Fn&& fn) {
  if (!o) return false;
  // Collected before any call, because a handler may add or remove components on this object. Each
  // one is checked again just before its turn, since an earlier handler may have disabled or
  // destroyed it.
  std::vector<Ref<Component>> handlers;
  for (auto& c : o->components())
    if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      fn(*dynamic_cast<T*>(c));
    } catch (...) {
      // An exception is reported and the loop goes on, so one failing handler does not keep the
      // event from the others.
      Runtime::ReportException("UI event", std::current_exception());
    }
  }
  // Tells whether handlers were found at the start, even if one threw or was skipped later.
  return !handlers.empty();
}

// Sends to the nearest handler in the hierarchy; returns the object that took it.
template <class T, class Fn>
Object* ExecuteHierarchy(Object* o, Fn&& fn) {
  Object* target = HandlerObject<T>(o);
  if (target) ExecuteOn<T>(target, fn);
  return target;
}

}  // namespace

EventSystem* EventSystem::current() { return gCurrent.get(); }

void EventSystem::OnEnable() {
  // Skipped when this instance is already current, or previous_ would point back at itself.
  if (gCurrent.get() != this) previous_ = gCurrent;
  gCurrent = this;
}

void EventSystem::OnDisable() {
  ReleaseAllPointers();
  if (gCurrent.get() == this) {
    EventSystem* prev = previous_.get();
    // Hands over to the instance that was current before, but only if it is still enabled;
    // otherwise there is no current one.
    gCurrent = prev && prev->isActiveAndEnabled() ? prev : nullptr;
  }
}

Object* EventSystem::RaycastTop(Vec2 p) {
  // Hit tests read computed rectangles and the draw list, so pending layout changes have to be
  // applied first.
  if (Runtime::Exists()) UiLayout::EnsureFresh(Runtime::Get().scenes());
  const auto& list = UiLayout::drawList();
  // Walked backwards because what is drawn last lies on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (!g || !g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (g->Raycast(p)) return &g->object();
  }
  return nullptr;
}

void EventSystem::UpdateHover(Finger& f, Object* hit) {
  f.data.hit = hit;
  Object* enter = HandlerObject<IPointerEnterHandler>(hit);
  Object* old = f.hover.get();
  // Compares the objects that handle enter, not the raw hits: moving from a button's image to its
  // label sends nothing when both lead up to the same button.
  if (enter == old) return;
  if (old) ExecuteHierarchy<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(f.data); });
  f.hover = enter;
  if (enter) ExecuteOn<IPointerEnterHandler>(enter, [&](auto& h) { h.OnPointerEnter(f.data); });
}

float EventSystem::PointerPressure(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? 1.0f : it->second.data.pressure;
}

void EventSystem::Inject(const PointerEvent& e) {
  auto it = pointers_.find(e.id);
  if (!inputEnabled) {
    // Held fingers are let go without clicks; nothing new starts.
    if (it != pointers_.end() &&
        (e.phase == PointerEvent::Phase::Up || e.phase == PointerEvent::Phase::Cancel)) {
      Up(it->second, true);
      pointers_.erase(it);
    }
    return;
  }
  switch (e.phase) {
    case PointerEvent::Phase::Down: {
      if (it != pointers_.end()) {  // a lost up: finish the old press first
        Up(it->second, true);
        pointers_.erase(it);
      }
      Finger& f = pointers_[e.id];
      // Pointer 0 shares its hover with the mouse. Taking it over keeps UpdateHover from sending a
      // second enter for an object the mouse was already on.
      if (e.id == 0) f.hover = mouse_.hover;
      f.data = {};
      f.data.pointerId = e.id;
      f.data.position = f.data.pressPosition = e.position;
      f.data.pressure = e.pressure;
      if (e.reportsPressure) touchPressureSeen_ = true;
      UpdateHover(f, RaycastTop(e.position));
      Down(f);
      break;
    }
    case PointerEvent::Phase::Move: {
      // Pointer 0 may move with nothing held; that updates only the hover. Other ids without a
      // recorded down are ignored.
      Finger* f = it != pointers_.end() ? &it->second : (e.id == 0 ? &mouse_ : nullptr);
      if (!f) return;
      f->data.delta = e.position - f->data.position;
      f->data.position = e.position;
      f->data.pressure = e.pressure;
      UpdateHover(*f, RaycastTop(e.position));
      if (it != pointers_.end()) Move(*f);
      break;
    }
    case PointerEvent::Phase::Up:
    case PointerEvent::Phase::Cancel: {
      if (it == pointers_.end()) return;
      Finger& f = it->second;
      f.data.delta = e.position - f.data.position;
      f.data.position = e.position;
      // Refreshed directly, as Up compares the object under the release with the pressed one. No
      // enter or exit is sent here.
      f.data.hit = RaycastTop(e.position);
      Up(f, e.phase == PointerEvent::Phase::Cancel);
      if (e.id == 0) {
        mouse_.data = f.data;
        mouse_.hover = f.hover;
      } else if (Object* hover = f.hover.get()) {
        // A finger that leaves the glass leaves whatever it was over.
        ExecuteHierarchy<IPointerExitHandler>(hover, [&](auto& h) { h.OnPointerExit(f.data); });
      }
      pointers_.erase(e.id);
      break;
    }
  }
}

void EventSystem::Down(Finger& f) {
  PointerEventData& d = f.data;
  Object* hit = d.hit.get();
  d.eligibleForClick = true;
  d.dragging = false;
  // Pressing anything but the selected control takes the selection away from it.
  Object* selectable = HandlerObject<ISelectHandler>(hit);
  // Only clears the selection; the newly pressed control is not selected here.
  if (selectable != selected_.get()) SetSelected(nullptr);
  Object* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(d); });
  // A control that handles clicks but not downs still becomes the press target, otherwise Up could
  // not click it.
  if (!press) press = HandlerObject<IPointerClickHandler>(hit);
  d.pointerPress = press;
  d.pointerDrag = HandlerObject<IDragHandler>(hit);
  // A control that is dragged by its own press (a slider) acts at once; the rest on a click.
  if (press && press == d.pointerDrag.get() && HandlerObject<IPointerClickHandler>(press) != press)
    Landed(press);
}

void EventSystem::Landed(Object* control) {
  ++pressesLanded_;
  lastPressed_ = control;
}

void EventSystem::Move(Finger& f) {
  PointerEventData& d = f.data;
  Object* drag = d.pointerDrag.get();
  // Measured from where the press began, so slow movement adds up. With a threshold of 10, an
  // offset of (6, 8) has length 10 and starts the drag; (6, 7), about 9.2, does not.
  if (drag && !d.dragging && (d.position - d.pressPosition).Length() >= dragThreshold) {
    ExecuteOn<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // Dragging a list that holds a button must not press the button.
    if (Object* press = d.pointerPress.get(); press && press != drag) {
      ExecuteOn<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
      // The press has had its up already; clearing it stops Up from sending another.
      d.pointerPress = nullptr;
    }
    d.eligibleForClick = false;
  }
  // Read again, since the begin handler may have destroyed the target. The move that starts a drag
  // also delivers its first OnDrag.
  if (d.dragging && (drag = d.pointerDrag.get()))
    ExecuteOn<IDragHandler>(drag, [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Up(Finger& f, bool cancelled) {
  PointerEventData& d = f.data;
  Object* press = d.pointerPress.get();
  ExecuteOn<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
  Object* click = HandlerObject<IPointerClickHandler>(d.hit.get());
  // A click needs the release to lead to the same object as the press, with no drag in between.
  if (!cancelled && press && press == click && d.eligibleForClick) {
    // Counted before the handler runs, so the handler already sees the new count and lastPressed.
    Landed(press);
    ExecuteOn<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) ExecuteOn<IEndDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
}

bool EventSystem::InjectScroll(Vec2 screenPoint, float lines) {
  if (!inputEnabled || lines == 0) return false;
  return ExecuteHierarchy<IScrollHandler>(RaycastTop(screenPoint),
                                          [&](auto& h) { h.OnScroll(lines); }) != nullptr;
}

void EventSystem::ReleaseAllPointers() {
  // Moved out first, so handlers called from Up see no finger down and cannot disturb this loop. A
  // moved-from map has unspecified contents, hence the clear.
  auto held = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, f] : held) Up(f, true);
}

void EventSystem::SetSelected(Object* object) {
  if (object == selected_.get()) return;
  Object* old = selected_.get();
  // Stored before anyone is told, so OnDeselect already sees the new selection. If OnDeselect
  // selects something else, the check below drops the outdated OnSelect.
  selected_ = object;
  if (old) ExecuteOn<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
  if (object && selected_.get() == object)
    ExecuteOn<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void EventSystem::Navigate(MoveDirection direction) {
  if (!inputEnabled || direction == MoveDirection::None) return;
  Object* sel = selected_.get();
  if (!sel || !sel->activeInHierarchy()) {
    // With no active selection, the first direction only selects the starting object and does not
    // move on from it.
    Object* first = firstSelected_.get();
    if (first && first->activeInHierarchy()) SetSelected(first);
    return;
  }
  ExecuteOn<IMoveHandler>(sel, [&](auto& h) { h.OnMove(direction); });
}

bool EventSystem::Submit() {
  Object* sel = selected_.get();
  if (!inputEnabled || !sel || !sel->activeInHierarchy()) return false;
  // Submit goes to the selected object alone, whereas Cancel climbs through its parents, which is
  // how an option inside an open list can close that list.
  return ExecuteOn<ISubmitHandler>(sel, [](auto& h) { h.OnSubmit(); });
}

bool EventSystem::Cancel() {
  Object* sel = selected_.get();
  if (!inputEnabled || !sel || !sel->activeInHierarchy()) return false;
  return ExecuteHierarchy<ICancelHandler>(sel, [](auto& h) { h.OnCancel(); }) != nullptr;
}

InputField* EventSystem::focusedInput() const {
  Object* sel = selected_.get();
  auto* field = sel ? sel->Get<InputField>() : nullptr;
  // Being selected is not enough: text and keys go only to a field that is focused and enabled as
  // well.
  return field && field->isFocused() && field->isActiveAndEnabled() ? field : nullptr;
}

bool EventSystem::InjectText(const TextEvent& event) {
  InputField* field = focusedInput();
  return inputEnabled && field && field->HandleText(event);
}

bool EventSystem::InjectKey(const KeyEvent& event) {
  InputField* field = focusedInput();
  return inputEnabled && field && field->HandleKey(event);
}

}  // namespace tw::engine
