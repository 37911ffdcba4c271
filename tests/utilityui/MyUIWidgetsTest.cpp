// The screen framework's widgets on their own: the toast's countdown, the library button's pointer
// events and gray look, and the scroll view's glides.
#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "utility/MyAssetManager.h"
#include "utility/ui/MyUIButton.h"
#include "utility/ui/MyUIScrollView.h"
#include "utilityui/MyUIFixture.h"

namespace tw::test {
namespace {

// Each test runs on the started demonstration and hangs its probe objects on that demonstration's
// own canvas.
class MyUIWidgets : public MyUIFixture {
 protected:
  void SetUp() override { StartDemo(); }
  engine::Object& Canvas() { return *ui().Canvas(); }
};

// Calls the manager's update directly with 0.5 s instead of running frames, so the time that
// passes is exact. A toast of 2 s shows 1.5, 1.0 and 0.5 left, and the fourth step ends it; a
// toast of 0 s ends at the first step.
TEST_F(MyUIWidgets, AToastCountsDownByTheManagersStepsAndThenFadesOut) {
  struct Case {
    float duration;
    std::vector<float> remaining;  // after each step of 0.5 s; the last one fades out
  };
  for (const Case& c : {Case{2, {1.5f, 1.0f, 0.5f}}, Case{0, {}}}) {
    ui().ShowToastNotification("hi", c.duration);
    auto* animator = ui().ToastNotification().Root()->Get<engine::Animator>();
    for (float left : c.remaining) {
      ui().PerFrameUpdate(0.5f);
      // This has to be an ASSERT, because the next line dereferences the optional, which is
      // undefined when it is empty.
      ASSERT_TRUE(ui().ToastNotification().RemainingTime().has_value());
      EXPECT_FLOAT_EQ(*ui().ToastNotification().RemainingTime(), left);
      EXPECT_EQ(animator->currentState(), "FadeIn");
    }
    ui().PerFrameUpdate(0.5f);
    EXPECT_FALSE(ui().ToastNotification().RemainingTime().has_value()) << c.duration;
    EXPECT_EQ(animator->currentState(), "FadeOut") << c.duration;
    // With its animation the root stays until the fade has run.
    EXPECT_TRUE(ui().ToastNotification().Root()->activeSelf());
  }
  // The enumerated lengths are milliseconds.
  ui().ShowToastNotification("long", Utility::EToastDuration::Long);
  // No step has run since the toast was shown, so the whole length is still left, given in
  // seconds: 5000 ms reads as 5.
  EXPECT_FLOAT_EQ(*ui().ToastNotification().RemainingTime(), 5.f);
}

// Handlers for down and up are added before the first press and the one for the held event only
// after its Down, so the two presses show the difference: the first gives down and up, the second
// gives two held events in between.
TEST_F(MyUIWidgets, AButtonRaisesItsPointerEventsOnlyOnceTheyExist) {
  engine::Object& o = Canvas().AddChild("Probe");
  o.rect().Anchor({0.5f, 0.5f}, {200, 80});
  o.Add<engine::Image>();
  auto& button = o.Add<Utility::MyUIButton>();
  engine::Object& label = o.AddChild("Text");
  label.Add<engine::Text>();
  std::vector<std::string> seen;
  button.OnEventPointerDown().Add([&](auto&) { seen.push_back("down"); });
  button.OnEventPointerUp().Add([&](auto&) { seen.push_back("up"); });
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });

  // The probe was only just added, so its world box is not valid until a layout has run. Reading
  // the centre earlier would aim the pointer at the wrong place.
  engine::UiLayout::Run(rt->scenes(), screen);
  const engine::Vec2 at = o.rect().world.Center();
  auto* events = engine::EventSystem::current();
  events->Inject({0, engine::PointerEvent::Phase::Down, at});
  // The held event is made during the press: it does not fire for this one.
  button.OnEventPointerPress().Add([&](auto&) { seen.push_back("press"); });
  rt.Frame();
  rt.Frame();
  events->Inject({0, engine::PointerEvent::Phase::Up, at});
  rt.Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 1);

  seen.clear();
  events->Inject({0, engine::PointerEvent::Phase::Down, at});
  rt.Frame();
  rt.Frame();
  events->Inject({0, engine::PointerEvent::Phase::Up, at});
  rt.Frame();
  // One more frame after the release: the list must still end with "up", so the held event stops
  // with the press.
  rt.Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "press", "press", "up"}));

  // Gray and back gives both parts the default material again; a switched-off button takes no
  // press but stays shown.
  button.SetGray(true);
  EXPECT_EQ(o.Get<engine::Image>()->hasCustomMaterial(), true);
  EXPECT_EQ(label.Get<engine::Text>()->hasCustomMaterial(), true);
  button.SetGray(false);
  EXPECT_FALSE(o.Get<engine::Image>()->hasCustomMaterial());
  EXPECT_FALSE(label.Get<engine::Text>()->hasCustomMaterial());
  button.SetText("Label");
  EXPECT_EQ(label.Get<engine::Text>()->text(), "Label");
  button.SetEnable(false);
  seen.clear();
  events->Inject({0, engine::PointerEvent::Phase::Down, at});
  events->Inject({0, engine::PointerEvent::Phase::Up, at});
  rt.Frame();
  EXPECT_TRUE(seen.empty());
  // The two earlier presses gave one click each, and the press on the switched-off button adds
  // none.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(o.activeSelf());
  button.SetActive(false);
  EXPECT_FALSE(o.activeSelf());
}

// The finger is lifted while the button is away, so the button may never see the release. If it
// kept its pressed state, the held event would start again as soon as the button came back, with
// no finger on it.
TEST_F(MyUIWidgets, APressCutShortByHidingOrSwitchingOffTheButtonStopsItsHeldEvent) {
  engine::Object& o = Canvas().AddChild("Probe");
  o.rect().Anchor({0.5f, 0.5f}, {200, 80});
  o.Add<engine::Image>();
  auto& button = o.Add<Utility::MyUIButton>();
  int held = 0;
  // Added before the first press, so the held event already exists when that press begins.
  button.OnEventPointerPress().Add([&](auto&) { ++held; });
  engine::UiLayout::Run(rt->scenes(), screen);
  const engine::Vec2 at = o.rect().world.Center();
  auto* events = engine::EventSystem::current();

  struct Case {
    const char* name;
    // False takes the button away and true brings it back. Both cases use the same button, so the
    // second depends on the first having restored it.
    std::function<void(bool)> show;
  };
  const Case cases[] = {{"hidden", [&](bool on) { button.SetActive(on); }},
                        {"switched off", [&](bool on) { button.SetEnable(on); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held = 0;
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    rt.Frame();
    // Without this the test would also pass for a held event that never fires at all.
    ASSERT_GT(held, 0) << "held while the finger is down";
    c.show(false);
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
    c.show(true);
    // Drops the count from before the cut, so that only the five frames after the button's return
    // are judged.
    held = 0;
    for (int i = 0; i < 5; ++i) rt.Frame();
    EXPECT_EQ(held, 0) << "the cut press is over";
  }
}

// The content is 900 by 1000 in a view of 300 by 200, which leaves 600 to scroll sideways and 800
// downwards. The vertical position reads 1 at the top and 0 at the bottom, while MoveY counts from
// the top, so MoveY(1) ends at 0.
TEST_F(MyUIWidgets, TheScrollViewGlidesToItsTargetsOnTheAxesItScrolls) {
  engine::Object& view = Canvas().AddChild("View");
  view.rect().Anchor({0.5f, 0.5f}, {300, 200});
  engine::Object& content = view.AddChild("Content");
  // Anchors and pivot sit in the top left corner, so the content starts at the top and at the left
  // edge.
  content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 1};
  content.rect().sizeDelta = {900, 1000};
  auto& scroll = view.Add<engine::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.vertical = true;
  scroll.movementType = engine::ScrollRect::Movement::Clamped;
  // Clamped and without inertia, the content has no motion of its own that could disturb the
  // readings.
  scroll.inertia = false;
  auto& glide = view.Add<Utility::MyUIScrollView>();
  engine::UiLayout::Run(rt->scenes(), screen);
  ASSERT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

  // Runs frames of 0.1 s with a layout after each. The callers ask for more time than the glide
  // takes, such as 0.4 s for a glide of 0.2 s, so the end position is reached.
  auto settle = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      rt.Frame(0.1);
      engine::UiLayout::Run(rt->scenes(), screen);
    }
  };
  glide.MoveY(1, 0.5f);  // counted from the top: the bottom
  // One frame covers 0.1 s of a glide of 0.5 s, so the position must lie strictly between both
  // ends. A jump straight to the target would fail here.
  rt.Frame(0.1);
  engine::UiLayout::Run(rt->scenes(), screen);
  const float midway = scroll.verticalNormalizedPosition();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  settle(0.6);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);

  glide.MoveToStart(0);  // no time: there at the first step; only the vertical axis moves
  engine::UiLayout::Run(rt->scenes(), screen);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);

  // With both axes on, the start is 0 across and 1 down, and the end is 1 across and 0 down.
  scroll.horizontal = true;
  glide.MoveToEnd(0.2f);
  settle(0.4);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
  glide.MoveToMiddle(0.2f);
  settle(0.4);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4);
  glide.MoveX(0, 0.2f);
  settle(0.4);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace tw::test
