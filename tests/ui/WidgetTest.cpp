/*
 * Drives the widgets through injected touches, text, keys and stepped time, then checks their
 * public state. The fixture's pointer helpers run a layout before they inject an event, but a test
 * that reads a world rect to choose where to tap must have laid the scene out itself. The Widgets
 * class adds a ready-made scroll list, a frame step that ends with a layout, and a drag spread
 * over several frames. The camera test needs no scene and stands apart from the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace tw::engine;
using tw::test::UiFixture;

namespace {

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
  Camera camera;
  camera.orthographicSize = 5;
  camera.position = {2, 1};
  const Vec2 screen{1000, 500};
  // orthographicSize is half the visible height, so 10 world units cover 500 pixels, 50 pixels to
  // a unit. Pixel (0, 500) lies 500 left of the centre and 250 below it, which gives 2 - 10 = -8
  // and 1 - 5 = -4. Pixel y grows downwards, world y upwards.
  struct Case {
    Vec2 pixel, world;
  } cases[] = {{{500, 250}, {2, 1}}, {{0, 500}, {-8, -4}}, {{1000, 0}, {12, 6}}};
  for (const Case& c : cases) {
    Vec2 w = camera.ScreenToWorldPoint(c.pixel, screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vec2 back = camera.WorldToScreenPoint(w, screen);
    // One unit is 50 pixels here, so a rounding error grows on the way back and the tolerance is
    // wider.
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
  }
}

class Widgets : public UiFixture {
 protected:
  // A 300 x 200 list at (100, 100) holding `rows` rows of 40 (plus 8 padding and 6 spacing).
  ScrollRect& List(int rows) {
    Object* content = nullptr;
    ScrollRect& scroll = controls::MakeScrollView(*canvas, "List", &content);
    RectTransform& r = scroll.object().rect();
    // Anchors and pivot sit at the parent's top-left corner, where y points up, so -100 means 100
    // pixels down. The list covers x 100 to 400 and y 100 to 300 on the screen, and the drags
    // below start inside that area.
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {100, -100};
    r.sizeDelta = {300, 200};
    for (int i = 0; i < rows; ++i)
      content->AddChild("Row" + std::to_string(i)).rect().sizeDelta = {0, 40};
    // Lays the rows out, so the content has its full height before a test starts scrolling.
    Frame();
    return scroll;
  }
  // The second layout brings world rects up to date with whatever the frame's updates moved.
  void Frame() {
    rt.Frame();
    Layout();
  }
  // Drags finger 1 from `from` by `dy` pixels over `frames` frames.
  void Drag(Vec2 from, float dy, int frames, bool release = true) {
    Down(1, from);
    for (int i = 1; i <= frames; ++i) {
      // dy * i is a float before the division, so no step is truncated: -120 over 4 frames moves
      // to -30, -60, -90 and -120. A frame follows each move, which gives the list time to measure
      // a speed from.
      MoveTo(1, {from.x, from.y + dy * i / frames});
      Frame();
    }
    if (release) Up(1, {from.x, from.y + dy});
  }
  // 0 is the top of the list and larger values are further down, because the content moves up as
  // the list scrolls.
  static float Y(const ScrollRect& s) { return s.content->rect().anchoredPosition.y; }
};

TEST_F(Widgets, ScrollGlidesOnAfterAFlingAndComesToRestInRange) {
  ScrollRect& list = List(20);  // 20 rows: 8 + 20 * 40 + 19 * 6 + 8 = 930 high, range 730
  Drag({200, 280}, -120, 4);
  float released = Y(list);
  // Inside the range the content follows the finger one to one: 120 pixels up gives 120.
  EXPECT_NEAR(released, 120, 1);
  EXPECT_GT(list.velocity().y, 100);
  Frame();
  EXPECT_GT(Y(list), released) << "inertia carries the list on";
  float previous = Y(list);
  // The cap of 600 frames makes a glide that never ends fail at the check below instead of hanging
  // the test.
  for (int i = 0; i < 600 && list.velocity().y != 0; ++i) {
    Frame();
    EXPECT_GE(Y(list), previous - 0.01f) << "no reversal while gliding";
    previous = Y(list);
  }
  EXPECT_EQ(list.velocity().y, 0) << "the glide ends";
  EXPECT_GE(Y(list), 0);
  EXPECT_LE(Y(list), 730.01f);
  (void)rt->TakeDirty();
  // The dirty flag was taken just before, so a flag found after this frame was raised by the frame
  // itself.
  Frame();
  EXPECT_FALSE(rt->TakeDirty()) << "a list at rest needs no new picture";
}

TEST_F(Widgets, ScrollPastTheEndSpringsBackElastically) {
  ScrollRect& list = List(20);
  Drag({200, 150}, 100, 5);  // pulling the top down
  // Below 0 means pulled past the top end.
  EXPECT_LT(Y(list), 0);
  EXPECT_GT(Y(list), -100) << "rubber band: less than the finger moved";
  rt.Run(1.0);
  EXPECT_NEAR(Y(list), 0, 0.01f);
}

// One row makes the content 8 + 40 + 8 = 56 high in a view of 200, so there is no range to scroll.
// The normalised position then reads 1, the top.
TEST_F(Widgets, ListThatFitsDoesNotScroll) {
  ScrollRect& list = List(1);
  Drag({200, 150}, -80, 4);
  rt.Run(0.5);
  EXPECT_EQ(Y(list), 0);
  EXPECT_EQ(list.verticalNormalizedPosition(), 1);
}

TEST_F(Widgets, ScrollToBringsAChildIntoViewAndPositionsAreNormalised) {
  ScrollRect& list = List(20);
  // Normalised positions run from 1 at the top to 0 at the bottom, so 0 stands for the whole range
  // of 730.
  list.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(list), 730, 0.01f);
  list.SetVerticalNormalizedPosition(1);
  Layout();
  // Row10 begins 8 + 10 * 46 = 468 down the content, outside the first 200 units in view, so
  // ScrollTo has to move the list.
  Object& row = *list.content->Find("Row10");
  list.ScrollTo(row);
  Layout();
  const Rect& view = list.object().rect().world;
  EXPECT_GE(row.rect().world.y, view.y - 0.01f);
  EXPECT_LE(row.rect().world.y + row.rect().world.h, view.y + view.h + 0.01f);
}

TEST_F(Widgets, InputFieldKeepsOnlyValidCharactersUpToTheLimit) {
  // A limit of 0 means no limit, and each string in `typed` arrives as a separate input. For the
  // integer case "-12a3-" leaves "-123": a minus counts only at the start, so the later "-" is
  // dropped too. With a limit of 5, "abc" leaves room for just "de" of "defgh".
  struct Case {
    InputField::ContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string text;
  } cases[] = {
      {InputField::ContentType::Standard, 0, {"Hé ", "llo"}, "Hé llo"},
      {InputField::ContentType::Alphanumeric, 0, {"ab-c 12!", "\xFF", "é"}, "abc12"},
      {InputField::ContentType::IntegerNumber, 0, {"-12a3-", "-"}, "-123"},
      {InputField::ContentType::Standard, 5, {"abc", "defgh"}, "abcde"},
      {InputField::ContentType::Standard, 0, {"a\tb\x01"}, "ab"},
  };
  for (const Case& c : cases) {
    InputField& field = controls::MakeInputField(*canvas, "Field", "hint");
    field.SetContentType(c.type);
    field.characterLimit = c.limit;
    field.Focus();
    // The focused field takes the input even if it keeps none of it, as with the lone "é" in the
    // alphanumeric case.
    for (auto& t : c.typed) EXPECT_TRUE(events->InjectText({t}));
    EXPECT_EQ(field.text(), c.text);
    // The object can still be used after Destroy, as the next line does. Deactivating it takes the
    // old field out of play before the next case focuses its own.
    Object::Destroy(field.object());
    field.object().SetActive(false);
  }
}

TEST_F(Widgets, InputFieldEditsAtTheCaretAndSubmits) {
  InputField& field = controls::MakeInputField(*canvas, "Field", "hint");
  field.validator = [](char32_t c) { return c != U'x'; };
  std::vector<std::string> submitted;
  field.onSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
  // The tap point is worked out before Tap runs its own layout, so the new field must be laid out
  // first.
  Layout();
  EXPECT_FALSE(events->InjectText({"ignored"})) << "not focused yet";
  Tap(field.object().rect().world.Center());
  ASSERT_TRUE(field.isFocused());
  EXPECT_TRUE(events->InjectText({"abxc"}));
  // The validator has dropped the x, leaving "abc" with the caret at 3. Left moves it to 2,
  // Backspace removes the b and Home goes to 0, so the "<" typed next gives "<ac" with the caret
  // at 1.
  for (Key k : {Key::Left, Key::Backspace, Key::Home}) EXPECT_TRUE(events->InjectKey({k}));
  events->InjectText({"<"});
  EXPECT_EQ(field.text(), "<ac");
  EXPECT_EQ(field.caret(), 1);
  // The key is consumed but adds no text of its own; characters arrive through InjectText, and the
  // submitted string is still "<ac".
  EXPECT_TRUE(events->InjectKey({Key::Z})) << "pad keys type rather than press";
  EXPECT_FALSE(events->InjectKey({Key::Down})) << "navigation keys move on";
  events->InjectKey({Key::Enter});
  EXPECT_EQ(submitted, (std::vector<std::string>{"<ac"}));
  EXPECT_FALSE(field.isFocused());
}

TEST_F(Widgets, AnimatorStateFinishesOnGameTimeOrRealTime) {
  Object& o = Box(*canvas, "Toast", 0, 0, 100, 40);
  auto& animator = o.Add<Animator>();
  AnimationState fade;
  fade.alpha = Curve{{{0, 0}, {0.5f, 1}}};
  fade.positionY = Curve{{{0, -20}, {0.5f, 0}}};
  animator.AddState("Show", fade);
  std::vector<std::string> finished;
  animator.stateFinished.Add([&](const std::string& s) { finished.push_back(s); });
  EXPECT_FALSE(animator.Play("Missing"));
  ASSERT_TRUE(animator.Play("Show"));
  // The test adds no CanvasGroup; playing a state with an alpha curve relies on the animator to
  // supply it.
  EXPECT_EQ(o.Get<CanvasGroup>()->alpha(), 0) << "the first pose applies at once";
  rt.Run(0.25);
  EXPECT_NEAR(o.Get<CanvasGroup>()->alpha(), 0.5f, 0.05f);
  EXPECT_TRUE(animator.IsPlaying("Show"));
  // 0.25 + 0.3 = 0.55 s passes the last key at 0.5 s, so the state ends and holds its final pose.
  rt.Run(0.3);
  EXPECT_EQ(finished, (std::vector<std::string>{"Show"}));
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(o.Get<CanvasGroup>()->alpha(), 1);
  EXPECT_EQ(o.rect().anchoredPosition.y, 0);

  rt->SetTimeScale(0);  // paused game: only a real-time animator goes on
  animator.Play("Show");
  rt.Run(1);
  EXPECT_EQ(finished.size(), 1u);
  // Play is not called again: the state started during the pause goes on once the animator uses
  // real time.
  animator.unscaledTime = true;
  rt.Run(1);
  EXPECT_EQ(finished.size(), 2u);
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
  auto& group = canvas->Add<ToggleGroup>();
  Toggle& a = controls::MakeToggle(*canvas, "A", "a", true);
  Toggle& b = controls::MakeToggle(*canvas, "B", "b");
  a.SetGroup(&group);
  b.SetGroup(&group);
  std::vector<bool> changes;
  // Added after the toggles are made and grouped, so the list records just the changes made below.
  a.onValueChanged.Add([&](bool on) { changes.push_back(on); });
  b.SetIsOn(true);
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  // The group refuses to switch off its last toggle, so b stays on.
  b.SetIsOn(false);
  EXPECT_TRUE(b.isOn()) << "the last one on stays on";
  EXPECT_FALSE(a.object().Find("Background/Checkmark")->activeSelf());
}

TEST_F(Widgets, DropdownOpensOverEverythingAndClosesOnAnOutsideTap) {
  Dropdown& d = controls::MakeDropdown(*canvas, "Dropdown", {"Zero", "One", "Two"});
  RectTransform& r = d.object().rect();
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  r.anchoredPosition = {100, -100};
  NewCanvas("Above", 10);  // a later, higher canvas does not cover the open list
  std::vector<int> picked;
  d.onValueChanged.Add([&](int v) { picked.push_back(v); });
  Layout();
  Tap(r.world.Center());
  ASSERT_TRUE(d.isOpen());
  Tap({1000, 600});
  EXPECT_FALSE(d.isOpen());
  EXPECT_TRUE(picked.empty());
  Frame();

  Tap(r.world.Center());
  ASSERT_TRUE(d.isOpen());
  // The list appeared with the tap, so its items need a layout before their centres can be tapped.
  // Item names count from 0, which makes "Item 2" the option "Two".
  Layout();
  Object* item = d.list()->FindDeep("Item 2");
  ASSERT_NE(item, nullptr);
  Tap(item->rect().world.Center());
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(picked, (std::vector<int>{2}));
  EXPECT_EQ(d.captionText->text(), "Two");
}

TEST_F(Widgets, SliderFollowsTheFingerAndNavigation) {
  Slider& s = controls::MakeSlider(*canvas, "Slider", 0);
  RectTransform& r = s.object().rect();
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  r.anchoredPosition = {100, -100};
  Layout();
  const Rect& area = s.handleArea->rect().world;
  Down(1, {area.x + area.w * 0.75f, area.y + 5});
  EXPECT_NEAR(s.value(), 0.75f, 0.01f);
  MoveTo(1, {area.x + area.w * 2, area.y + 5});
  MoveTo(1, {area.x + area.w * 2, area.y + 6});
  EXPECT_EQ(s.value(), 1) << "clamped to the end";
  Up(1, {0, 0});
  s.wholeNumbers = true;
  s.maxValue = 10;
  s.SetValue(4.4f);
  // With wholeNumbers set, 4.4 rounds to 4, and one navigation step to the left then moves the
  // value by 1. Navigation goes to the selected widget, hence the Select call.
  EXPECT_EQ(s.value(), 4);
  s.Select();
  events->Navigate(MoveDirection::Left);
  EXPECT_EQ(s.value(), 3);
}

}  // namespace
