// A loaded empty scene on a stepped clock, with an InputManager that commits in each frame's
// input phase, as the host does.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "support/SteppedRuntime.h"

namespace tw::test {

// Base for the input tests. Press and Pad hand events to the manager, and the next rt.Frame() runs
// its Update, so a test sends events, steps a frame and then reads the controls.
class InputFixture : public ::testing::Test {
 protected:
  InputFixture() {
    rt->inputPhase.Add([this] { input.Update(); });
    rt->scenes().Register("Test", [](engine::Scene&) {});
    // scene() dereferences the active scene, so one must be loaded here, before a derived
    // fixture's constructor adds objects to it.
    rt->scenes().LoadScene("Test");
  }
  engine::Scene& scene() { return *rt->scenes().activeScene(); }
  void Press(engine::Key key, bool down) { input.HandleKey({key, down, false}); }
  void Pad(const engine::PadEvent& e) { input.HandlePad(e); }
  // Fills in only what every pad event shares; the builders below add the fields their kind needs
  // and leave the rest at their defaults.
  static engine::PadEvent Event(engine::PadEvent::Kind kind, int id) {
    engine::PadEvent e;
    e.kind = kind;
    e.deviceId = id;
    return e;
  }
  static engine::PadEvent Added(int id, std::string name = "Pad", bool recognised = true) {
    engine::PadEvent e = Event(engine::PadEvent::Kind::Added, id);
    e.name = std::move(name);
    e.recognised = recognised;
    return e;
  }
  static engine::PadEvent Removed(int id) { return Event(engine::PadEvent::Kind::Removed, id); }
  static engine::PadEvent Button(int id, engine::PadButton b, bool down) {
    engine::PadEvent e = Event(engine::PadEvent::Kind::Button, id);
    e.button = b;
    e.down = down;
    return e;
  }
  static engine::PadEvent Axis(int id, engine::PadAxis a, float value) {
    engine::PadEvent e = Event(engine::PadEvent::Kind::Axis, id);
    e.axis = a;
    e.value = value;
    return e;
  }

  // Declared before the manager, so it is built first and destroyed last.
  SteppedRuntime rt;
  engine::InputManager input;
};

}  // namespace tw::test
