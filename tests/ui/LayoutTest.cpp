/*
 * Lays out small object trees and compares the resulting world rectangles with values worked out
 * by hand. World rectangles are in screen pixels with y growing downwards, while anchors and
 * anchored positions have y growing upwards. A change to a rectangle, a child's active state or a
 * sorting order is checked after another layout pass, so the tests run one between change and
 * check. The scaler is tested alone first, and its factor then serves to compute expected
 * rectangles at several screen sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

using namespace tw::engine;
using tw::test::UiFixture;

namespace {

// Compares the sides one by one within 0.01, as scaled values are seldom exact in float; the label
// tells which rectangle failed.
void ExpectRect(const Rect& r, Rect want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.w, want.w, 0.01f) << what;
  EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

TEST(CanvasScaler, ScaleFollowsWidthHeightOrTheirLogBlend) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1136, 640}, 0.5f, 1},
      {{2272, 1280}, 0.5f, 2},
      {{1024, 768}, 0, 1024.f / 1136},
      {{1024, 768}, 1, 768.f / 640},
      // Wider than the reference: never taller than the screen.
      {{2340, 1080}, 0.5f, 1080.f / 640},
      {{1680, 720}, 0, 720.f / 640},
      {{1920, 1080}, 0.5f, 1080.f / 640},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
  CanvasScaler blend;
  // Turning the cap off leaves the plain blend, about 1.86 for the same screen.
  blend.fitReferenceHeight = false;
  EXPECT_NEAR(blend.ScaleFor({2340, 1080}), std::sqrt(2340.f / 1136 * 1080.f / 640), 1e-4f);
  CanvasScaler scaler;
  // With the default reference this screen would scale by 1.125, so a result of 1 shows that the
  // new one is in use.
  scaler.SetReferenceResolution({1280, 720});
  EXPECT_NEAR(scaler.ScaleFor({1280, 720}), 1, 1e-5f) << "the reference can change at run time";
}

class Layouts : public UiFixture {};

TEST_F(Layouts, AnchorsAndPivotHoldFrom4x3To21x9) {
  // A corner badge, a stretched inset panel and a centred dialog.
  Object& badge = canvas->AddChild("Badge");
  // Anchored to the top right corner and inset by 10 units. At 2340 x 1080 the scale is 1.6875, so
  // the left edge is 2340 - 110 * 1.6875 = 2154.375 and the top 16.875.
  badge.rect().Anchor({1, 1}, {100, 50}, {-10, -10});
  Object& panel = canvas->AddChild("Panel");
  panel.rect().Fill();
  // On a stretched rectangle the size delta is added to the parent's size, so -40 leaves a margin
  // of 20 on each side.
  panel.rect().sizeDelta = {-40, -40};
  Object& dialog = canvas->AddChild("Dialog");
  dialog.rect().sizeDelta = {400, 300};
  Object& inner = dialog.AddChild("Inner");
  inner.rect().anchorMin = {0, 0};
  // Anchors from 0 to 0.5 cover the left half of the dialog: 200 of its 400 units, with nothing
  // added by the zero delta.
  inner.rect().anchorMax = {0.5f, 1};
  inner.rect().sizeDelta = {0, 0};
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{1136, 640}, Vec2{2340, 1080}}) {
    // The same tree is laid out at each size without being rebuilt, so nothing from the previous
    // screen may linger.
    UiLayout::Run(rt->scenes(), screen);
    float s = CanvasScaler().ScaleFor(screen);
    ExpectRect(canvas->rect().world, {0, 0, screen.x, screen.y}, "canvas");
    ExpectRect(badge.rect().world, {screen.x - 110 * s, 10 * s, 100 * s, 50 * s}, "badge");
    ExpectRect(panel.rect().world, {20 * s, 20 * s, screen.x - 40 * s, screen.y - 40 * s}, "panel");
    ExpectRect(dialog.rect().world,
               {screen.x / 2 - 200 * s, screen.y / 2 - 150 * s, 400 * s, 300 * s}, "dialog");
    ExpectRect(inner.rect().world,
               {screen.x / 2 - 200 * s, screen.y / 2 - 150 * s, 200 * s, 300 * s}, "inner");
  }
}

TEST_F(Layouts, ScaledChildKeepsItsPivotInPlace) {
  Object& o = Box(*canvas, "Button", 100, 100, 200, 100);
  o.rect().pivot = {0.5f, 0.5f};
  // The anchored position places the pivot, so with the pivot at the centre it must name the
  // centre of the 200 x 100 box: 200 across and 150 down. Half scale then gives 100 x 50 around
  // that point, starting at 150, 125.
  o.rect().anchoredPosition = {200, -150};
  o.rect().localScale = {0.5f, 0.5f};
  Layout();
  ExpectRect(o.rect().world, {150, 125, 100, 50}, "half size about the centre");
}

TEST_F(Layouts, GroupsPlaceActiveChildrenWithPaddingSpacingAndAlignment) {
  Object& column = Box(*canvas, "Column", 0, 0, 300, 400, false);
  auto& v = column.Add<VerticalLayout>();
  // The order is left, right, top, bottom. The width left for a child is 300 - 10 - 20 = 270, and
  // the first one starts at y = 30.
  v.padding = {10, 20, 30, 40};
  v.spacing = 5;
  v.childControlWidth = true;
  for (const char* name : {"A", "B", "Hidden", "C"}) Box(column, name, 0, 0, 50, 60, false);
  column.Find("Hidden")->SetActive(false);
  Layout();
  // The index counts visible places, not children. Each takes 60 plus 5 of spacing, so C stands at
  // 30 + 2 * 65 = 160; the hidden box leaves no gap.
  for (int i = 0; const char* name : {"A", "B", "C"}) {
    ExpectRect(column.Find(name)->rect().world, {10, 30 + i * 65.f, 270, 60}, name);
    ++i;
  }

  Object& row = Box(*canvas, "Row", 0, 500, 400, 100, false);
  auto& h = row.Add<HorizontalLayout>();
  h.spacing = 10;
  // The content is 100 + 10 + 100 = 210 wide, so it starts at (400 - 210) / 2 = 95. Each child is
  // centred vertically by its own height: L at 500 + 30, R at 500 + 20.
  h.childAlignment = TextAnchor::MiddleCenter;
  Box(row, "L", 0, 0, 100, 40, false);
  Box(row, "R", 0, 0, 100, 60, false);
  Layout();
  ExpectRect(row.Find("L")->rect().world, {95, 530, 100, 40}, "centred row, left");
  ExpectRect(row.Find("R")->rect().world, {205, 520, 100, 60}, "centred row, right");

  Object& grid = Box(*canvas, "Grid", 500, 0, 230, 400, false);
  auto& g = grid.Add<GridLayout>();
  g.cellSize = {100, 50};
  g.cellSpacing = {10, 5};
  // The boxes start as 1 x 1, so their final size comes from the grid. Two columns need 210 of the
  // 230 units and three would need 320, which puts cell 4 in the third row at 2 * (50 + 5) = 110.
  for (int i = 0; i < 5; ++i) Box(grid, "Cell" + std::to_string(i), 0, 0, 1, 1, false);
  Layout();
  ExpectRect(grid.Find("Cell1")->rect().world, {610, 0, 100, 50}, "two columns fit");
  ExpectRect(grid.Find("Cell4")->rect().world, {500, 110, 100, 50}, "third row");
}

TEST_F(Layouts, FittingGroupSizesItselfToItsChildren) {
  Object& content = Box(*canvas, "Content", 0, 0, 300, 10, false);
  auto& v = content.Add<VerticalLayout>();
  v.padding = {0, 0, 8, 8};
  v.spacing = 4;
  // The height of 10 given above is replaced by the sum of padding, rows and gaps: 144 with three
  // rows. Hiding one removes its row and one gap, which leaves 100.
  v.fitHeight = true;
  for (int i = 0; i < 3; ++i) Box(content, "Row" + std::to_string(i), 0, 0, 300, 40, false);
  Layout();
  EXPECT_FLOAT_EQ(content.rect().world.h, 8 + 3 * 40 + 2 * 4 + 8);
  content.child(0)->SetActive(false);
  Layout();
  EXPECT_FLOAT_EQ(content.rect().world.h, 8 + 2 * 40 + 4 + 8);
}

TEST_F(Layouts, MovedRectangleMarksTheFrameDirty) {
  Object& o = Box(*canvas, "Box", 0, 0, 10, 10);
  Layout();
  (void)rt->TakeDirty();
  // Taking the flag also clears it, so the marks left by building the scene are gone and this pass
  // shows what an unchanged layout does.
  Layout();
  EXPECT_FALSE(rt->TakeDirty()) << "nothing changed";
  o.rect().anchoredPosition.x = 30;
  Layout();
  EXPECT_TRUE(rt->TakeDirty());
}

TEST_F(Layouts, DrawListFollowsSortingOrdersAndEachPassStandsAlone) {
  Object& top = NewCanvas("Top", 5);
  Object& back = NewCanvas("Back", -1);
  Object& late = NewCanvas("Late", 0);  // same order as the fixture's canvas, found after it
  Graphic* onTop = Box(top, "T", 0, 0, 10, 10).Get<Graphic>();
  Graphic* behind = Box(back, "B", 0, 0, 10, 10).Get<Graphic>();
  Graphic* first = Box(*canvas, "C", 0, 0, 10, 10).Get<Graphic>();
  Graphic* second = Box(late, "L", 0, 0, 10, 10).Get<Graphic>();
  // Copies the shared draw list into plain pointers, so it must be called after the layout pass it
  // is meant to describe.
  auto list = [] {
    std::vector<Graphic*> out;
    for (const DrawItem& item : UiLayout::drawList()) out.push_back(item.graphic.get());
    return out;
  };
  // If a pass added to the list instead of starting afresh, the second would find eight items
  // instead of four.
  for (int pass = 0; pass < 2; ++pass) {
    Layout();
    EXPECT_EQ(list(), (std::vector<Graphic*>{behind, first, second, onTop})) << "pass " << pass;
  }
  back.SetActive(false);
  // With order -2 the canvas that was drawn last now comes first, while the two of equal order
  // keep their places.
  top.Get<Canvas>()->sortingOrder = -2;
  Layout();
  EXPECT_EQ(list(), (std::vector<Graphic*>{onTop, first, second}));
}

}  // namespace
