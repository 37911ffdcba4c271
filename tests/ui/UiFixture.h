// A loaded scene with one root canvas at the reference resolution (one unit = one pixel), an
// event system, and helpers that place boxes in pixels and press fingers on them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "support/SteppedRuntime.h"

namespace tw::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt->scenes().Register("Test", [](engine::Scene&) {});
    rt->scenes().LoadScene("Test");
    engine::Canvas::SetScreenSize({1136, 640});
    engine::Object& es = scene().CreateRoot("EventSystem");
    events = &es.Add<engine::EventSystem>();
    canvas = &NewCanvas("Canvas", 0);
  }
  engine::Scene& scene() { return *rt->scenes().activeScene(); }

  engine::Object& NewCanvas(std::string name, int order) {
    engine::Object& o = scene().CreateRoot(std::move(name));
    o.Add<engine::Canvas>().sortingOrder = order;
    o.Add<engine::CanvasScaler>();
    return o;
  }
  // A child whose top-left corner is at (x, y) pixels of its parent, with an image to hit.
  static engine::Object& Box(engine::Object& parent, std::string name, float x, float y, float w,
                             float h, bool image = true) {
    engine::Object& o = parent.AddChild(std::move(name));
    o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 1};
    o.rect().anchoredPosition = {x, -y};
    o.rect().sizeDelta = {w, h};
    if (image) o.Add<engine::Image>();
    return o;
  }
  void Layout() { engine::UiLayout::Run(rt->scenes(), engine::Canvas::ScreenSize()); }
  void Pointer(int id, engine::PointerEvent::Phase phase, engine::Vec2 at) {
    Layout();
    events->Inject({id, phase, at});
  }
  void Down(int id, engine::Vec2 at) { Pointer(id, engine::PointerEvent::Phase::Down, at); }
  void MoveTo(int id, engine::Vec2 at) { Pointer(id, engine::PointerEvent::Phase::Move, at); }
  void Up(int id, engine::Vec2 at) { Pointer(id, engine::PointerEvent::Phase::Up, at); }
  void Tap(engine::Vec2 at, int id = 1) {
    Down(id, at);
    Up(id, at);
  }

  SteppedRuntime rt;
  engine::EventSystem* events = nullptr;
  engine::Object* canvas = nullptr;
};

}  // namespace tw::test
