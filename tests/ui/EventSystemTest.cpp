/*
 * Sends pointer and navigation input to a live UI tree and checks the clicks, drag callbacks,
 * button states and selection that result. Buttons made by one helper add to a click map keyed by
 * name, so comparing the whole map also shows that no other such button was clicked. Pointer tests
 * go through down, move and up with a pointer id, and several depend on the order of those calls.
 * The navigation tests reuse that fixture, build a grid of buttons, and move the selection by
 * direction.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace tw::engine;
using tw::test::UiFixture;

namespace {

using Phase = PointerEvent::Phase;

// Logs each drag callback as its kind plus the pointer id, such as "begin3", so one comparison
// checks order, count and finger together. lastDelta is overwritten by every OnDrag and so holds
// the latest step, not the total.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> log;
  Vec2 lastDelta;
  void OnBeginDrag(PointerEventData& d) override { log.push_back("begin" + Id(d)); }
  void OnDrag(PointerEventData& d) override {
    log.push_back("drag" + Id(d));
    lastDelta = d.delta;
  }
  void OnEndDrag(PointerEventData& d) override { log.push_back("end" + Id(d)); }
  static std::string Id(const PointerEventData& d) { return std::to_string(d.pointerId); }
};

class Events : public UiFixture {
 protected:
  // A button that counts its clicks under `name`.
  Button& Counted(Object& parent, const std::string& name, float x, float y, float w = 100,
                  float h = 50) {
    Object& o = Box(parent, name, x, y, w, h);
    auto& b = o.Add<Button>();
    // The name is captured by value because the parameter is a reference that may be gone when the
    // click comes. The first click creates the map entry at zero and raises it to 1.
    b.onClick.Add([this, name] { ++clicks[name]; });
    return b;
  }
  // A button that was never clicked has no key here, unless a test reads it with operator[], which
  // inserts a zero.
  std::map<std::string, int> clicks;
};

TEST_F(Events, TopmostGraphicWinsByCanvasOrderThenSiblingOrder) {
  Counted(*canvas, "Under", 0, 0);
  Counted(*canvas, "Over", 50, 0);  // later sibling: drawn on top
  // x = 75 lies in both buttons: Under spans 0 to 100 and Over 50 to 150.
  Tap({75, 25});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Over", 1}}));

  Object& low = NewCanvas("Low", -1);  // created later, but sorted below
  Counted(low, "LowCanvas", 0, 0, 300, 300);
  Object& high = NewCanvas("High", 5);
  Counted(high, "HighCanvas", 200, 0);
  // Without this, the earlier tap would leave Over at 2 in the comparison below.
  clicks.clear();
  // This point is inside LowCanvas too, but its order of -1 puts it beneath Over. The next tap, at
  // x = 250, is inside both LowCanvas and HighCanvas, and order 5 wins.
  Tap({75, 25});
  Tap({250, 25});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"HighCanvas", 1}, {"Over", 1}}));
}

TEST_F(Events, WhatLiesOnTopBlocksUnlessItIsNoRaycastTarget) {
  Counted(*canvas, "Button", 0, 0);
  Object& overlay = Box(*canvas, "Overlay", 0, 0, 1136, 640);  // a dim overlay, no handler
  Tap({10, 10});
  // The emptiness check has to come before clicks["Button"] is read, since that read would add an
  // entry.
  EXPECT_TRUE(clicks.empty()) << "the overlay catches the tap";
  overlay.Get<Image>()->raycastTarget = false;
  Tap({10, 10});
  EXPECT_EQ(clicks["Button"], 1);
  // The image is made a target again so that the group's flag alone lets the next tap through.
  overlay.Get<Image>()->raycastTarget = true;
  overlay.Add<CanvasGroup>().blocksRaycasts = false;
  Tap({10, 10});
  EXPECT_EQ(clicks["Button"], 2);
}

TEST_F(Events, InactiveAndDisabledObjectsGetNoPointerEvents) {
  Counted(*canvas, "Under", 0, 0);
  // Both buttons share one rectangle, so the count shows whether Over let the tap through:
  // inactive it does, disabled it does not.
  Button& over = Counted(*canvas, "Over", 0, 0);
  over.object().SetActive(false);
  Tap({10, 10});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Under", 1}}));
  over.object().SetActive(true);
  over.SetInteractable(false);
  Tap({10, 10});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Under", 1}})) << "disabled still blocks";
}

TEST_F(Events, TwoFingersPressTwoButtonsAtOnce) {
  Button& a = Counted(*canvas, "A", 0, 0);
  Button& b = Counted(*canvas, "B", 500, 0);
  Down(1, {10, 10});
  Down(2, {510, 10});
  EXPECT_EQ(a.state(), Selectable::State::Pressed);
  EXPECT_EQ(b.state(), Selectable::State::Pressed);
  // The finger that came down last lifts first, so a press kept for all pointers together would
  // fail here.
  Up(2, {510, 10});
  EXPECT_EQ(a.state(), Selectable::State::Pressed) << "the other finger still holds A";
  Up(1, {10, 10});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
}

TEST_F(Events, ClickNeedsTheUpOverTheObjectThatTookTheDown) {
  Counted(*canvas, "A", 0, 0);
  Counted(*canvas, "B", 200, 0);
  // The first gesture goes down on A and up on B, and clicks neither. The second starts and ends
  // on B with a detour over A, and gives the single click expected.
  Down(1, {10, 10});
  MoveTo(1, {210, 10});
  Up(1, {210, 10});
  Down(1, {210, 10});
  MoveTo(1, {10, 10});
  MoveTo(1, {210, 10});  // wandering off and back still counts
  Up(1, {210, 10});
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"B", 1}}));
}

TEST_F(Events, EventsBubbleToTheNearestHandlerInTheParents) {
  Counted(*canvas, "Button", 0, 0, 200, 100);
  Object& label = Box(*canvas->Find("Button"), "Label", 0, 0, 200, 100, false);
  // The label covers the whole button, so the tap must land on the text and climb to its parent.
  // If the text were no target, the tap would reach the button directly and prove nothing about
  // bubbling.
  label.Add<Text>().raycastTarget = true;
  Tap({50, 50});
  EXPECT_EQ(clicks["Button"], 1);
}

TEST_F(Events, DragStartsPastTheThresholdAndCancelsThePress) {
  Object& list = Box(*canvas, "List", 0, 0, 400, 400);
  auto& probe = list.Add<DragProbe>();
  Counted(list, "Row", 0, 0, 400, 50);
  // The press lands on the row, while the drag handlers sit on its parent, the list.
  Down(3, {100, 20});
  MoveTo(3, {100, 25});
  EXPECT_TRUE(probe.log.empty()) << "below the threshold";
  // 40 units from the press is past the threshold, so this one move logs both "begin3" and
  // "drag3". The next goes from y = 60 to 80, hence the delta of 20 rather than the 60 since the
  // press.
  MoveTo(3, {100, 60});
  MoveTo(3, {100, 80});
  EXPECT_EQ(probe.lastDelta, (Vec2{0, 20}));
  Up(3, {100, 20});
  EXPECT_EQ(probe.log, (std::vector<std::string>{"begin3", "drag3", "drag3", "end3"}));
  EXPECT_TRUE(clicks.empty()) << "a drag is not a click, even back over the row";
}

TEST_F(Events, DisabledInputAndLostFocusLetFingersGoWithoutClicks) {
  Counted(*canvas, "A", 0, 0);
  events->inputEnabled = false;
  Tap({10, 10});
  EXPECT_TRUE(clicks.empty());
  events->inputEnabled = true;
  Down(1, {10, 10});
  // Dropping the pointers between down and up means the later up finds no press to complete. The
  // last tap shows that a fresh press works again.
  events->ReleaseAllPointers();
  Up(1, {10, 10});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(events->IsPointerDown());
  Tap({10, 10});
  EXPECT_EQ(clicks["A"], 1);
}

TEST_F(Events, MouseHoverHighlightsAndMaskedPartsCannotBeHit) {
  Button& b = Counted(*canvas, "Hover", 0, 0);
  MoveTo(0, {10, 10});
  EXPECT_EQ(b.state(), Selectable::State::Highlighted);
  MoveTo(0, {500, 500});
  EXPECT_EQ(b.state(), Selectable::State::Normal);

  Object& view = Box(*canvas, "View", 200, 200, 100, 100, false);
  view.Add<RectMask>();
  // Inside spans x = 200 to 500, the mask 200 to 300. Both taps are within the button's rectangle,
  // but the one at 400 is beyond the mask.
  Counted(view, "Inside", 0, 0, 300, 50);  // sticks out of the view to the right
  Tap({250, 210});
  Tap({400, 210});
  EXPECT_EQ(clicks["Inside"], 1) << "the part outside the mask is not there";
}

// Adds four linked-by-position buttons to the click-counting fixture. The pointers do not own the
// buttons and are set in SetUp, before a test body runs.
class Navigation : public Events {
 protected:
  void SetUp() override {
    // GoogleTest calls just the overriding SetUp, so the base one must be called by hand, and
    // before the canvas is used.
    Events::SetUp();
    // A 2 x 2 grid, with a disabled button further right.
    tl = &Counted(*canvas, "TL", 100, 100);
    tr = &Counted(*canvas, "TR", 300, 100);
    bl = &Counted(*canvas, "BL", 100, 300);
    br = &Counted(*canvas, "BR", 300, 300);
    Counted(*canvas, "Off", 500, 100).SetInteractable(false);
    // Directions are resolved from where the buttons lie, so the grid is laid out before a test
    // navigates.
    Layout();
  }
  std::string Selected() const {
    return events->selected() ? events->selected()->name() : std::string("none");
  }
  Button *tl, *tr, *bl, *br;
};

TEST_F(Navigation, DirectionsMoveToTheNearestSelectable) {
  events->SetFirstSelected(&tl->object());
  // With nothing selected yet, the direction is spent on making the first selection: Down ends on
  // TL, not on BL.
  events->Navigate(MoveDirection::Down);
  EXPECT_EQ(Selected(), "TL") << "the first move selects the first-selected object";
  struct Step {
    MoveDirection dir;
    const char* want;
  } steps[] = {{MoveDirection::Right, "TR"}, {MoveDirection::Right, "TR"},
               {MoveDirection::Down, "BR"},  {MoveDirection::Left, "BL"},
               {MoveDirection::Up, "TL"},    {MoveDirection::Up, "TL"}};
  // The second Right stays on TR because the one button further right is disabled, and the last Up
  // stays on TL because nothing lies above it.
  for (const Step& s : steps) {
    events->Navigate(s.dir);
    EXPECT_EQ(Selected(), s.want);
  }
  EXPECT_EQ(tl->state(), Selectable::State::Selected);
  EXPECT_TRUE(events->Submit());
  EXPECT_EQ(clicks["TL"], 1);
}

TEST_F(Navigation, ExplicitLinksOverrideGeometry) {
  tl->navigation.mode = Selectable::Navigation::Mode::Explicit;
  // By position, Right from TL would reach TR. BR keeps its default mode, so the Up that follows
  // goes by geometry to TR.
  tl->navigation.right = br;
  tl->Select();
  events->Navigate(MoveDirection::Right);
  EXPECT_EQ(Selected(), "BR");
  events->Navigate(MoveDirection::Up);
  EXPECT_EQ(Selected(), "TR");
}

TEST_F(Navigation, PressingElsewhereClearsTheSelection) {
  tr->Select();
  // No button reaches this point; the one furthest right ends at x = 600.
  Tap({1000, 600});
  EXPECT_EQ(Selected(), "none");
  events->inputEnabled = false;
  // Selecting from code comes after input is turned off, so Submit has a target and must still
  // refuse it.
  events->SetSelected(&tl->object());
  EXPECT_FALSE(events->Submit()) << "no pad input while input is off";
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
