/*
 * Assembles the playing pad under one full-size object: a stick for the d-pad, nine face buttons
 * and START. Each control is handed over twice, to the view, which draws what is in its list, and
 * to the layout manager, which keeps it in a named slot. A new control needs both, or it will take
 * touches unseen or be unknown to the layout.
 */
#include "engine/core/Object.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "input/ControlLayoutManager.h"
#include "input/TouchPadView.h"
#include "input/views/InputViews.h"

namespace tw {

using engine::InputControlType;
using engine::Object;

namespace {
// Adds one button and enters it in the view's list; the caller still has to store the result in
// the layout manager.
engine::TouchButton& Face(Object& pad, TouchPadView& view, const char* name,
                          InputControlType target) {
  Object& object = pad.AddChild(name);
  auto& button = object.Add<engine::TouchButton>();
  button.target = target;
  button.sizeUnit = engine::TouchUnit::Percent;
  view.controls.emplace_back(&button);
  return button;
}
}  // namespace

// The view and the layout manager come first because the controls below are registered with them
// as they are made.
Object& BuildTouchPad(Object& canvas) {
  Object& pad = canvas.AddChild("TouchPad");
  pad.rect().Fill();
  auto& view = pad.Add<TouchPadView>();
  auto& layout = pad.Add<ControlLayoutManager>();

  Object& dpad = pad.AddChild("DPad");
  auto& stick = dpad.Add<engine::TouchStick>();
  stick.target = engine::TouchStick::Target::DPad;
  stick.sizeUnit = engine::TouchUnit::Percent;
  view.controls.emplace_back(&stick);
  layout.dPad = &stick;

  // The touch device's controls that the input router reads for each console button.
  layout.btnA = &Face(pad, view, "ButtonA", InputControlType::Action1);
  layout.btnB = &Face(pad, view, "ButtonB", InputControlType::Action2);
  layout.btnC = &Face(pad, view, "ButtonC", InputControlType::Action3);
  layout.btnX = &Face(pad, view, "ButtonX", InputControlType::LeftBumper);
  layout.btnY = &Face(pad, view, "ButtonY", InputControlType::RightBumper);
  layout.btnZ = &Face(pad, view, "ButtonZ", InputControlType::LeftTrigger);
  layout.btnC1 = &Face(pad, view, "ButtonC1", InputControlType::Action5);
  layout.btnC2 = &Face(pad, view, "ButtonC2", InputControlType::Action6);
  layout.btnC3 = &Face(pad, view, "ButtonC3", InputControlType::Action7);
  // START: bottom centre, a pill as wide as two buttons.
  engine::TouchButton& start = Face(pad, view, "ButtonStart", InputControlType::Action4);
  start.anchor = engine::TouchAnchor::Bottom;
  start.offsetUnit = engine::TouchUnit::Percent;
  start.offset = {0, 0.06f};
  start.image.size = 0.1f;
  // Both colours are equal, so the tint does not change on a press.
  start.image.idleColor = start.image.pressedColor = engine::Color::White().WithAlpha(0.9f);
  layout.buttonStart = &start;
  return pad;
}

}  // namespace tw
