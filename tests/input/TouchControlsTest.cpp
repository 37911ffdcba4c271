/*
 * Plays fingers on the on-screen stick and buttons and checks three results: what each control
 * shows, what the touch device reports as stick, d-pad or action input, and whether the pointer
 * was claimed or left to the UI. A finger belongs to whatever it went down on until it goes up,
 * wherever it slides in between. Pointer events go in through Touch, and device state is read
 * after rt.Frame(). Positions are in window pixels with y down, while offsets and stick values
 * have y up, so many expected numbers change sign.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "input/InputFixture.h"

using namespace tw::engine;
using T = InputControlType;

namespace {

class TouchControls : public tw::test::InputFixture {
 protected:
  // The pixel positions in the press tests follow from this size: a bottom-anchored y is 500 minus
  // the offset, a right-anchored x is 1000 plus the offset.
  TouchControls() { input.touch().SetScreenSize({1000, 500}); }
  // True means that a touch control owns this finger; false leaves the event to the UI.
  bool Touch(int id, PointerEvent::Phase phase, Vec2 at) {
    return input.HandlePointer({id, phase, at});
  }
  // A stick of 200 px centred at (150, 350), bottom-left anchored.
  TouchStick& Stick(TouchStick::Snap snap) {
    auto& s = scene().CreateRoot("Stick").Add<TouchStick>();
    s.snap = snap;
    // Measured upwards from the bottom edge: 500 - 150 gives y 350. With a ring of 200 the stick
    // spans x 50 to 250 and y 250 to 450.
    s.offset = {150, 150};
    s.ring.size = 200;
    s.ring.idlePicture = "ring";
    s.ring.pressedPicture = "ring_pressed";
    for (int i = 0; i < 8; ++i) s.ringSectorPictures[i] = "ring_" + std::to_string(i);
    return s;
  }
  // Negative x leads inwards from the right edge: {-100, 100} gives (900, 400), and 80 px cover
  // 860 to 940. A second button at x 800 ends at 840, so the two don't overlap.
  TouchButton& Button(T target, Vec2 offset) {
    auto& b = scene().CreateRoot("Button").Add<TouchButton>();
    b.anchor = TouchAnchor::BottomRight;
    b.offset = offset;
    b.image.size = 80;
    b.target = target;
    return b;
  }
  const TouchDevice& touch() { return input.touchDevice(); }
};

TEST(TouchStickSectors, DirectionsFallIntoTheirFortyFiveDegreeSectorsClockwiseFromUp) {
  // Sine for x and cosine for y make the angle run clockwise from up, with y up: 90 degrees gives
  // (1, 0), which is sector 2.
  auto at = [](double degrees) {
    double r = degrees * 3.14159265358979 / 180;
    return Vec2{static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r))};
  };
  struct Row {
    double degrees;
    int sector;
  };
  // The borders lie halfway between the eight directions, at 22.5, 67.5 and so on. The rows step
  // over them, 22 to 23 for instance, and 338 wraps round to sector 0.
  const Row rows[] = {{0, 0},   {22, 0},  {23, 1},  {45, 1},  {67, 1},  {68, 2},
                      {90, 2},  {135, 3}, {180, 4}, {200, 4}, {225, 5}, {270, 6},
                      {292, 6}, {293, 7}, {315, 7}, {337, 7}, {338, 0}, {359, 0}};
  for (const Row& r : rows) EXPECT_EQ(TouchStick::SectorOf(at(r.degrees)), r.sector) << r.degrees;
  // A zero vector has no direction, so it gets -1 and not sector 0, which would mean up.
  EXPECT_EQ(TouchStick::SectorOf({0, 0}), -1);
}

TEST_F(TouchControls, SnappingStickPointsFullyAlongItsSectorAndShowsThatSectorsPicture) {
  TouchStick& stick = Stick(TouchStick::Snap::EightWay);
  EXPECT_EQ(stick.ScreenRect(), (Rect{50, 250, 200, 200}));
  EXPECT_EQ(stick.RingPicture(), "ring");

  // 5 px of the 100 px radius is a deflection of 0.05. The stick is held, so it shows the plain
  // pressed picture, but it has no sector and sends no direction.
  EXPECT_TRUE(Touch(1, PointerEvent::Phase::Down, {150 + 5, 350}));  // inside the dead zone
  rt.Frame();
  EXPECT_EQ(stick.Sector(), -1);
  EXPECT_EQ(stick.RingPicture(), "ring_pressed");
  EXPECT_EQ(touch().Direction(), (Vec2{0, 0}));

  struct Row {
    Vec2 finger;  // from the centre, window pixels (y down)
    int sector;
    bool up, right, down, left;
  };
  // Flip y to get the sector: {50, -40} becomes (50, 40), about 51 degrees, so sector 1. Odd
  // sectors are diagonals and press two directions at once.
  const Row rows[] = {
      {{0, -60}, 0, true, false, false, false},  {{50, -40}, 1, true, true, false, false},
      {{300, 10}, 2, false, true, false, false},  // beyond the ring still counts
      {{40, 45}, 3, false, true, true, false},   {{-60, 60}, 5, false, false, true, true},
      {{-70, -65}, 7, true, false, false, true}};
  // The finger stays down from row to row, so each row also checks that the directions of the row
  // before have been let go.
  for (const Row& r : rows) {
    EXPECT_TRUE(Touch(1, PointerEvent::Phase::Move, Vec2{150, 350} + r.finger));
    rt.Frame();
    EXPECT_EQ(stick.Sector(), r.sector);
    EXPECT_EQ(stick.RingPicture(), "ring_" + std::to_string(r.sector));
    // Snapping drops the distance: a finger 60 px out gives full length, just like one 300 px out.
    EXPECT_NEAR(stick.Value().Length(), 1, 1e-5);
    EXPECT_EQ(touch().Control(T::LeftStickUp).IsPressed(), r.up) << r.sector;
    EXPECT_EQ(touch().Control(T::LeftStickRight).IsPressed(), r.right) << r.sector;
    EXPECT_EQ(touch().Control(T::LeftStickDown).IsPressed(), r.down) << r.sector;
    EXPECT_EQ(touch().Control(T::LeftStickLeft).IsPressed(), r.left) << r.sector;
  }
  // The release lies far from the ring and is still claimed, because the finger went down on the
  // stick.
  EXPECT_TRUE(Touch(1, PointerEvent::Phase::Up, {0, 0}));
  rt.Frame();
  EXPECT_EQ(stick.RingPicture(), "ring");
  EXPECT_EQ(touch().Direction(), (Vec2{0, 0}));
}

TEST_F(TouchControls, FreeStickIsAnalogAndShowsItsSinglePressedPicture) {
  TouchStick& stick = Stick(TouchStick::Snap::None);
  stick.target = TouchStick::Target::DPad;
  // Without snapping the deflection is the distance over the 100 px radius: 30 right and 40 down
  // give (0.3, -0.4).
  Touch(1, PointerEvent::Phase::Down, {150 + 30, 350 + 40});
  rt.Frame();
  EXPECT_NEAR(stick.Value().x, 0.3f, 1e-5);
  EXPECT_NEAR(stick.Value().y, -0.4f, 1e-5);
  EXPECT_EQ(stick.Sector(), -1);
  EXPECT_EQ(stick.RingPicture(), "ring_pressed");
  EXPECT_NEAR(touch().Direction().y, -0.4f, 1e-5) << "the d-pad target feeds the direction";
  // The knob sits under the finger: 150 + 30 and 350 + 40.
  EXPECT_EQ(stick.KnobCenter(input.touch().screenSize()), (Vec2{180, 390}));
}

TEST_F(TouchControls, EachFingerKeepsItsOwnControlAndPadTouchesNeverReachTheUi) {
  TouchStick& stick = Stick(TouchStick::Snap::EightWay);
  TouchButton& a = Button(T::Action1, {-100, 100});  // centred at (900, 400)
  TouchButton& b = Button(T::Action2, {-200, 100});  // centred at (800, 400)

  // 70 px above the stick's centre, hence sector 0 below.
  EXPECT_TRUE(Touch(1, PointerEvent::Phase::Down, {150, 280}));
  EXPECT_TRUE(Touch(2, PointerEvent::Phase::Down, {900, 400}));
  EXPECT_FALSE(Touch(0, PointerEvent::Phase::Down, {500, 100})) << "off the pad: the UI's";
  rt.Frame();
  EXPECT_EQ(input.ActiveDevice().name(), "Touch Input Device");
  EXPECT_TRUE(a.IsPressed());
  EXPECT_FALSE(b.IsPressed());
  EXPECT_EQ(stick.Sector(), 0);
  EXPECT_TRUE(touch().Control(T::Action1).WasPressed());

  // A UI finger that slides over a button stays the UI's; a pad finger that slides off stays.
  EXPECT_FALSE(Touch(0, PointerEvent::Phase::Move, {800, 400}));
  // (500, 100) lies over no control, but finger 2 went down on button a and keeps it pressed.
  EXPECT_TRUE(Touch(2, PointerEvent::Phase::Move, {500, 100}));
  EXPECT_TRUE(Touch(1, PointerEvent::Phase::Move, {250, 350}));
  rt.Frame();
  EXPECT_FALSE(b.IsPressed());
  EXPECT_TRUE(touch().Control(T::Action1).IsPressed());
  EXPECT_EQ(stick.Sector(), 2);

  EXPECT_TRUE(Touch(2, PointerEvent::Phase::Up, {500, 100}));
  EXPECT_FALSE(Touch(0, PointerEvent::Phase::Up, {800, 400}));
  rt.Frame();
  EXPECT_TRUE(touch().Control(T::Action1).WasReleased());
  EXPECT_TRUE(stick.IsHeld());

  // Switching the controls off lets go and makes them deaf.
  input.touch().SetControlsEnabled(false);
  // Right on button a, which would have claimed the touch while the controls were on. Finger 1 is
  // still down on the stick, so the checks below show that it was let go without an Up.
  EXPECT_FALSE(Touch(3, PointerEvent::Phase::Down, {900, 400}));
  rt.Frame();
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_FALSE(touch().AnyPressed());
  EXPECT_EQ(input.touch().Stick(), nullptr);
}

TEST_F(TouchControls, DisablingAHeldControlReleasesItsControl) {
  TouchButton& a = Button(T::Action5, {-100, 100});
  Touch(1, PointerEvent::Phase::Down, {900, 400});
  rt.Frame();
  ASSERT_TRUE(touch().Control(T::Action5).IsPressed());
  // The finger never goes up: deactivating the object is enough to release the control. The finger
  // is then forgotten, so its later Up is not claimed.
  a.object().SetActive(false);
  rt.Frame();
  EXPECT_FALSE(touch().Control(T::Action5).IsPressed());
  EXPECT_FALSE(Touch(1, PointerEvent::Phase::Up, {900, 400}));
}

TEST_F(TouchControls, AnchoredPlacementHoldsFromFourThirdsToUltraWide) {
  struct Row {
    Vec2 screen;
    TouchAnchor anchor;
    TouchUnit unit;
    Vec2 offset;
    Vec2 centre;
  };
  // Percent offsets are fractions of the screen: on 2560 x 1080, {-0.1, 0.2} from the bottom right
  // gives 2560 - 256 = 2304 and 1080 - 216 = 864. Offset y points up under top anchors too, so -20
  // lands at y 20. Nothing is clamped: 1.1 gives 2560 + 2816 = 5376.
  const Row rows[] = {
      // 4:3
      {{1024, 768}, TouchAnchor::BottomLeft, TouchUnit::Pixels, {144.3f, 144.4f}, {144.3f, 623.6f}},
      {{1024, 768}, TouchAnchor::BottomRight, TouchUnit::Pixels, {-100, 50}, {924, 718}},
      {{1024, 768}, TouchAnchor::BottomLeft, TouchUnit::Percent, {0.25f, 0.5f}, {256, 384}},
      {{1024, 768}, TouchAnchor::TopRight, TouchUnit::Pixels, {-10, -20}, {1014, 20}},
      // 21:9
      {{2560, 1080}, TouchAnchor::BottomRight, TouchUnit::Percent, {-0.1f, 0.2f}, {2304, 864}},
      {{2560, 1080}, TouchAnchor::TopLeft, TouchUnit::Pixels, {30, -40}, {30, 40}},
      {{2560, 1080}, TouchAnchor::Center, TouchUnit::Percent, {0, 0}, {1280, 540}},
      // Parked beyond the far edge.
      {{2560, 1080}, TouchAnchor::BottomRight, TouchUnit::Percent, {1.1f, 0}, {5376, 1080}},
  };
  auto& b = scene().CreateRoot("B").Add<TouchButton>();
  for (const Row& r : rows) {
    b.anchor = r.anchor;
    b.offsetUnit = r.unit;
    b.offset = r.offset;
    // The screen is passed in, so the fixture's 1000 x 500 plays no part here.
    Vec2 c = b.CenterOn(r.screen);
    EXPECT_NEAR(c.x, r.centre.x, 0.01f) << r.screen.x;
    EXPECT_NEAR(c.y, r.centre.y, 0.01f) << r.screen.x;
  }
  // A share-of-screen size is a share of the shorter side, so the square holds its shape.
  b.anchor = TouchAnchor::BottomLeft;
  b.offsetUnit = TouchUnit::Pixels;
  b.offset = {100, 100};
  b.sizeUnit = TouchUnit::Percent;
  b.image.size = 0.1f;
  // 0.1 of 768 is 76.8, half of it 38.4, around the centre (100, 768 - 100). On the wide screen
  // the shorter side is 1080, hence 108.
  EXPECT_EQ(b.ScreenRect({1024, 768}), (Rect{100 - 38.4f, 668 - 38.4f, 76.8f, 76.8f}));
  EXPECT_EQ(b.ScreenRect({2560, 1080}).w, 108);
}

TEST_F(TouchControls, OpacityTintsEveryPictureAndTheTintFollowsThePress) {
  TouchButton& a = Button(T::Action1, {-100, 100});
  a.image.pressedColor = {200, 200, 200, 255};
  a.image.idlePicture = "a";
  a.image.pressedPicture = "a_pressed";
  a.SetOpacity(0);
  EXPECT_EQ(a.Tint().a, 0);
  EXPECT_EQ(a.Picture(), "a");
  // At opacity 0 the button still takes the touch, and its picture and tint change at once,
  // without a frame in between.
  Touch(1, PointerEvent::Phase::Down, {900, 400});
  EXPECT_EQ(a.Picture(), "a_pressed");
  // Red, green and blue come from pressedColor, while its alpha of 255 is brought down to 0 by the
  // opacity.
  EXPECT_EQ(a.Tint(), (Color{200, 200, 200, 0}));
}

}  // namespace
