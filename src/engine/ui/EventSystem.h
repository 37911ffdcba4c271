// EventSystem: routes pointers, navigation and text entry to the UI. The host injects window
// pointer events; each finger is raycast against the canvases, topmost first (higher sorting
// order, then later siblings), and only active, enabled raycast-target graphics are hit; the
// topmost hit blocks everything under it. It also keeps the selected object for pad and keyboard
// navigation. There is one current instance, the one enabled last. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/PointerEventData.h"

namespace tw::engine {

class Selectable;
class InputField;

class EventSystem : public Component {
 public:
  [[nodiscard]] static EventSystem* current();

  // --- pointers
  void Inject(const PointerEvent& event);
  // Cancels every held finger: up without clicks, drags ended. For losing window focus.
  void ReleaseAllPointers();
  // A turn of the mouse wheel at `screenPoint`, for the list under it. False when none took it.
  bool InjectScroll(Vec2 screenPoint, float lines);
  // The topmost object hit at `screenPoint`, or null.
  [[nodiscard]] Object* RaycastTop(Vec2 screenPoint);
  [[nodiscard]] bool IsPointerDown() const { return !pointers_.empty(); }
  // The finger with this id is down now.
  [[nodiscard]] bool IsPointerActive(int pointerId) const { return pointers_.contains(pointerId); }
  // Its pressure, 0..1; 1 for a finger that is not down.
  [[nodiscard]] float PointerPressure(int pointerId) const;
  // Some touch has reported its pressure in this run.
  [[nodiscard]] bool touchPressureSeen() const { return touchPressureSeen_; }
  // Where the primary finger (the lowest id held) is now, none while no finger is down.
  [[nodiscard]] std::optional<Vec2> PrimaryPointerPosition() const {
    if (pointers_.empty()) return std::nullopt;
    return pointers_.begin()->second.data.position;
  }
  // Fingers that move less than this many pixels do not start a drag.
  float dragThreshold = 10;

  // False: no pointer or navigation input reaches the UI (after a scene load, for a second).
  bool inputEnabled = true;

  // Presses that reached a control so far: a click, or a press on a control that acts on the
  // press itself (a slider). With the last control pressed, so that a caller can tell a tap that
  // did something from one that fell on nothing.
  [[nodiscard]] uint64_t pressesLanded() const { return pressesLanded_; }
  [[nodiscard]] Object* lastPressed() const { return lastPressed_.get(); }

  // --- selection and navigation
  [[nodiscard]] Object* selected() const { return selected_.get(); }
  void SetSelected(Object* object);
  [[nodiscard]] Object* firstSelected() const { return firstSelected_.get(); }
  void SetFirstSelected(Object* object) { firstSelected_ = object; }
  // Moves the selection; with nothing selected, selects the first-selected object.
  void Navigate(MoveDirection direction);
  // Clicks the selected object (or toggles it). False when nothing took it.
  bool Submit();
  // Sends cancel to the selected object and its parents. False when nothing took it.
  bool Cancel();

  // --- text entry, for the focused input field
  [[nodiscard]] InputField* focusedInput() const;
  // True when the event went to the focused input field.
  bool InjectText(const TextEvent& event);
  bool InjectKey(const KeyEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Finger {
    PointerEventData data;
    Ref<Object> hover;  // the enter handler the finger is over
  };
  void Down(Finger& f);
  void Move(Finger& f);
  void Up(Finger& f, bool cancelled);
  void UpdateHover(Finger& f, Object* hit);
  void Landed(Object* control);

  std::map<int, Finger> pointers_;
  Finger mouse_;  // the mouse's hover while no button is held
  bool touchPressureSeen_ = false;
  uint64_t pressesLanded_ = 0;
  Ref<Object> lastPressed_;
  Ref<Object> selected_;
  Ref<Object> firstSelected_;
  Ref<EventSystem> previous_;
};

}  // namespace tw::engine
