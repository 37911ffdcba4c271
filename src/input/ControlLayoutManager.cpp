/*
 * Lays out the on-screen pad from stored settings when the component is enabled: it gathers
 * picture paths, picks default places for the screen's shape, then writes place, look and size
 * into the touch controls. The picture paths must be loaded before the layout is applied, because
 * applying copies them into the controls. Places are stored as shares of the screen and become
 * pixels here, so a new screen size needs the layout applied again. Controls that are not set are
 * skipped, and the session's driver is told the button count if one is found.
 */
#include "input/ControlLayoutManager.h"

#include <cmath>

#include <fmt/format.h>

#include "emulation/CindralManager.h"
#include "emulation/Prefs.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "frame/MyImageController.h"
#include "frame/MyImageLoader.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

using engine::TouchAnchor;
using engine::TouchUnit;
using engine::Vec2;

namespace {
// Null when there is no runtime or the scenes hold no driver, so callers test the result.
CindralManager* SceneDriver() {
  if (!engine::Runtime::Exists()) return nullptr;
  return engine::Runtime::Get().scenes().FindObjectOfType<CindralManager>();
}
std::string Key(const std::string& k, const char* suffix) { return k + suffix; }

// The default places of one screen shape; Y shares B's column and Z shares C's.
struct DefaultSet {
  // x is a share of the screen's width from the control's own side edge, y a share of its height
  // from the bottom.
  Vec2 dPad, a, b, c, x, y, z;
};
using M = ControlLayoutManager;
const DefaultSet kFourThree{
    {M::DPAD_DEFAULT_X_4_3, M::DPAD_DEFAULT_Y_4_3}, {M::BTNA_DEFAULT_X_4_3, M::BTNA_DEFAULT_Y_4_3},
    {M::BTNB_DEFAULT_X_4_3, M::BTNB_DEFAULT_Y_4_3}, {M::BTNC_DEFAULT_X_4_3, M::BTNC_DEFAULT_Y_4_3},
    {M::BTNX_DEFAULT_X_4_3, M::BTNX_DEFAULT_Y_4_3}, {M::BTNB_DEFAULT_X_4_3, M::BTNY_DEFAULT_Y_4_3},
    {M::BTNC_DEFAULT_X_4_3, M::BTNZ_DEFAULT_Y_4_3}};
const DefaultSet kWide{{M::DPAD_DEFAULT_X_16_9, M::DPAD_DEFAULT_Y_16_9},
                       {M::BTNA_DEFAULT_X_16_9, M::BTNA_DEFAULT_Y_16_9},
                       {M::BTNB_DEFAULT_X_16_9, M::BTNB_DEFAULT_Y_16_9},
                       {M::BTNC_DEFAULT_X_16_9, M::BTNC_DEFAULT_Y_16_9},
                       {M::BTNX_DEFAULT_X_16_9, M::BTNX_DEFAULT_Y_16_9},
                       {M::BTNB_DEFAULT_X_16_9, M::BTNY_DEFAULT_Y_16_9},
                       {M::BTNC_DEFAULT_X_16_9, M::BTNZ_DEFAULT_Y_16_9}};
}  // namespace

void ControlLayoutManager::OnEnable() {
  LoadTextures();
  SelectDefaultParameters();
  ApplyControllerLayout();
}

void ControlLayoutManager::LoadTextures() {
  // The controller artwork is decoded once for the run, by the first pad that is laid out, so
  // that the decoding does not hold up the app's first frame.
  if (!MyImageController::Instance() && engine::Runtime::Exists()) {
    engine::Object& holder =
        engine::Runtime::Get().scenes().persistentScene().CreateRoot("MyImageController");
    holder.Add<MyImageLoader>().m_IsSplash = true;
    holder.Add<MyImageController>();
  }
  // Looked up again because the block above may just have created it; it is still null when there
  // is no runtime to create it in.
  const MyImageController* images = MyImageController::Instance();
  if (!images) {
    platform::Log(platform::LogLevel::Warning, "CONTROL",
                  "no controller artwork: the pad has no pictures");
    return;
  }
  // The pad's controls draw pictures by their resource paths.
  auto paths = [](const std::vector<std::shared_ptr<engine::Texture>>& list) {
    // The order of the textures is kept: ControllerStyle receives the list as a whole, and the
    // stick pictures below are picked by position.
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& texture : list) out.push_back(MyImageLoader::PathOf(texture.get()));
    return out;
  };
  controllerStyles[MODERN] = ControllerStyle(paths(images->m_ListSpriteModern));
  controllerStyles[ARCADE] = ControllerStyle(paths(images->m_ListSpriteArcade));
  const auto joy = paths(images->m_ListSpriteJoy);
  // The ring comes first and the knob second. A shorter list leaves both paths as they were.
  if (joy.size() >= 2) {
    stickRing = joy[0];
    stickKnob = joy[1];
  }
}

void ControlLayoutManager::SelectDefaultParameters() {
  Vec2 screen = engine::Canvas::ScreenSize();
  float r = screen.y > 0 ? screen.x / screen.y : 0;
  // 1024 x 768 gives 1.3333 and takes the 4:3 set; 1920 x 1080 gives 1.7778 and takes the wide
  // one, as does any other shape or a screen without height.
  bool fourThree = screen.y > 0 && std::isfinite(r) && std::fabs(r - 1.3333334f) <= 0.01f;
  const DefaultSet& set = fourThree ? kFourThree : kWide;
  DPAD_DEF = set.dPad;
  BTNA_DEF = set.a;
  BTNB_DEF = set.b;
  BTNC_DEF = set.c;
  BTNX_DEF = set.x;
  BTNY_DEF = set.y;
  BTNZ_DEF = set.z;
  BTNC1_DEF = BTNX_DEF;
  BTNC2_DEF = BTNY_DEF;
  BTNC3_DEF = BTNZ_DEF;
}

// A missing key falls back to its default, so a control that was never moved follows the default
// set of the current screen shape.
void ControlLayoutManager::PlaceButton(engine::TouchControl* control, const std::string& key,
                                       Vec2 def, Vec2 screen) {
  if (!control) return;
  float x = Prefs::GetFloat(Key(key, "_offset_x"), def.x);
  float y = Prefs::GetFloat(Key(key, "_offset_y"), def.y);
  bool isPad = key == key_dpad;
  std::string side = Prefs::GetString(Key(key, "_side"), isPad ? "L" : "R");
  // The d-pad sits on the left unless told "L" is not its side; buttons on the right unless "R"
  // is not theirs.
  bool right = isPad ? side != "L" : side == "R";
  // Stored shares count inwards from the side edge, so from the right-hand corner x has to run
  // negative.
  if (right) x = -x;
  control->anchor = right ? TouchAnchor::BottomRight : TouchAnchor::BottomLeft;
  control->offsetUnit = TouchUnit::Pixels;
  // With the wide defaults on 1920 x 1080, A lands at x = -0.2399125 * 1920 = -460.6 and y =
  // 0.1003906 * 1080 = 108.4 pixels from the bottom right corner.
  control->offset = {x * screen.x, y * screen.y};
}

void ControlLayoutManager::ApplyControllerLayout() {
  Vec2 screen = engine::Canvas::ScreenSize();
  int32_t layout = Prefs::GetInt(KEY_BUTTON_LAYOUT, 3);
  // The driver is told about three buttons again after half a second, besides the direct call
  // below. Set3ButtonLayout looks the driver up afresh, so one that appears in the meantime is
  // reached too.
  if (layout == 3) Invoke(0.5, engine::Bind(this, &ControlLayoutManager::Set3ButtonLayout));
  int32_t style = Prefs::GetInt(KEY_CONTROLLER_STYLE, MODERN);
  // Any other stored style draws as Modern.
  const ControllerStyle& pictures = controllerStyles[style == ARCADE ? ARCADE : MODERN];
  if (dPad) {
    // Arcade is a free stick with its own ring and knob. Any other style snaps to eight directions
    // and clears the knob's pictures, so that the ring's d-pad picture stands alone.
    if (style == ARCADE) {
      dPad->snap = engine::TouchStick::Snap::None;
      dPad->knob.idlePicture = dPad->knob.pressedPicture = stickKnob;
      dPad->ring.idlePicture = dPad->ring.pressedPicture = stickRing;
    } else {
      dPad->snap = engine::TouchStick::Snap::EightWay;
      dPad->knob.idlePicture.clear();
      dPad->knob.pressedPicture.clear();
      dPad->ring.idlePicture = dPad->ring.pressedPicture = pictures.dPad;
    }
  }
  // Chosen again here because this method is public and may run after the screen has changed shape
  // since OnEnable.
  SelectDefaultParameters();
  PlaceButton(dPad.get(), key_dpad, DPAD_DEF, screen);
  PlaceButton(btnA.get(), key_btn_a, BTNA_DEF, screen);
  PlaceButton(btnB.get(), key_btn_b, BTNB_DEF, screen);
  PlaceButton(btnC.get(), key_btn_c, BTNC_DEF, screen);
  engine::TouchButton* sixRow[] = {btnX.get(), btnY.get(), btnZ.get()};
  if (layout == 6) {
    PlaceButton(btnX.get(), key_btn_x, BTNX_DEF, screen);
    PlaceButton(btnY.get(), key_btn_y, BTNY_DEF, screen);
    PlaceButton(btnZ.get(), key_btn_z, BTNZ_DEF, screen);
  } else {
    // Parked beyond the screen's edge; they stay switched on.
    for (int i = 0; i < 3; ++i)
      if (sixRow[i]) {
        // The unit changes along with the offset, as 1.1 in pixels would leave the button on
        // screen. PlaceButton sets pixels again when the six-button layout returns.
        sixRow[i]->offsetUnit = TouchUnit::Percent;
        sixRow[i]->offset = {1.1f + 0.1f * static_cast<float>(i), 0};
      }
  }
  engine::TouchButton* combos[] = {btnC1.get(), btnC2.get(), btnC3.get()};
  for (int i = 0; i < 3; ++i)
    if (combos[i]) {
      combos[i]->offsetUnit = TouchUnit::Percent;
      combos[i]->offset = {1.1f + 0.1f * static_cast<float>(i), 0};
      // Unlike X, Y and Z above, these three are switched off as well, whatever the layout.
      combos[i]->SetEnabled(false);
    }
  if (CindralManager* driver = SceneDriver()) driver->SetButtonLayout(layout);
  if (dPad && style != ARCADE) {
    dPad->ring.idlePicture = dPad->ring.pressedPicture = pictures.dPad;
    // Clockwise from up, one picture for each of the eight directions; a changed order would light
    // the wrong arm.
    dPad->ringSectorPictures = {
        pictures.dPad_Up,   pictures.dPad_Up_Right,  pictures.dPad_Right, pictures.dPad_Down_Right,
        pictures.dPad_Down, pictures.dPad_Down_Left, pictures.dPad_Left,  pictures.dPad_Up_Left};
  }
  struct Face {
    engine::TouchButton* button;
    const std::string* idle;
    const std::string* pressed;
  };
  // The pointers lead into controllerStyles, which outlives this call. Start gets its pictures
  // here but no place, tint or size from this method.
  const Face faces[] = {{btnA.get(), &pictures.buttonA, &pictures.buttonA_Pressed},
                        {btnB.get(), &pictures.buttonB, &pictures.buttonB_Pressed},
                        {btnC.get(), &pictures.buttonC, &pictures.buttonC_Pressed},
                        {btnX.get(), &pictures.buttonX, &pictures.buttonX_Pressed},
                        {btnY.get(), &pictures.buttonY, &pictures.buttonY_Pressed},
                        {btnZ.get(), &pictures.buttonZ, &pictures.buttonZ_Pressed},
                        {btnC1.get(), &pictures.buttonC1, &pictures.buttonC1_Pressed},
                        {btnC2.get(), &pictures.buttonC2, &pictures.buttonC2_Pressed},
                        {btnC3.get(), &pictures.buttonC3, &pictures.buttonC3_Pressed},
                        {buttonStart.get(), &pictures.buttonStart, &pictures.buttonStart_Pressed}};
  for (const Face& face : faces)
    if (face.button) {
      face.button->image.idlePicture = *face.idle;
      face.button->image.pressedPicture = *face.pressed;
    }
  float opacity = Prefs::GetFloat(KEY_CONTROLLER_OPACITY, 1);
  // White leaves the pictures' own colours alone, so opacity is the one thing that the tint
  // changes. Idle and pressed share it, which leaves the pictures to show a press.
  engine::Color tint = engine::Color::White().WithAlpha(opacity);
  if (dPad) {
    dPad->ring.idleColor = dPad->ring.pressedColor = tint;
    dPad->knob.idleColor = dPad->knob.pressedColor = tint;
    // The same name as key_dpad plus "_scale". One factor sizes ring and knob, keeping their
    // proportion: 1.5 gives 1.5 * 0.34 = 0.51 and 1.5 * 0.15 = 0.225.
    float scale = Prefs::GetFloat("dpad_scale", 1);
    dPad->ring.size = scale * dPadRingSize;
    dPad->knob.size = scale * dPadKnobSize;
  }
  struct Sized {
    engine::TouchButton* button;
    const char* key;
    float base;
  };
  const Sized sized[] = {
      {btnA.get(), key_btn_a, bigButtonSize},     {btnB.get(), key_btn_b, bigButtonSize},
      {btnC.get(), key_btn_c, bigButtonSize},     {btnX.get(), key_btn_x, smallButtonSize},
      {btnY.get(), key_btn_y, smallButtonSize},   {btnZ.get(), key_btn_z, smallButtonSize},
      {btnC1.get(), key_btn_c1, smallButtonSize}, {btnC2.get(), key_btn_c2, smallButtonSize},
      {btnC3.get(), key_btn_c3, smallButtonSize}};
  for (const Sized& s : sized)
    if (s.button) {
      s.button->image.idleColor = s.button->image.pressedColor = tint;
      // The stored factor multiplies the base size, so X at 0.8 becomes 0.8 * 0.115 = 0.092;
      // without a stored factor the base size stands.
      s.button->image.size = Prefs::GetFloat(Key(s.key, "_scale"), 1) * s.base;
    }
}

void ControlLayoutManager::Set3ButtonLayout() {
  if (CindralManager* driver = SceneDriver()) driver->SetButtonLayout(3);
}

void ControlLayoutManager::PrintOffsetByScreenPercent() {
  Vec2 screen = engine::Canvas::ScreenSize();
  // Both sides are divisors below.
  if (screen.x <= 0 || screen.y <= 0) return;
  struct Named {
    const char* name;
    engine::TouchControl* control;
    bool fromLeft;
  };
  const Named all[] = {{"dPad", dPad.get(), true},    {"btnA", btnA.get(), false},
                       {"btnB", btnB.get(), false},   {"btnC", btnC.get(), false},
                       {"btnX", btnX.get(), false},   {"btnY", btnY.get(), false},
                       {"btnZ", btnZ.get(), false},   {"btnC1", btnC1.get(), false},
                       {"btnC2", btnC2.get(), false}, {"btnC3", btnC3.get(), false}};
  for (const Named& n : all) {
    if (!n.control) continue;
    Vec2 c = n.control->CenterOn(screen);
    // Runs PlaceButton's sum backwards from where the control really is: A centred at x = 1459.4
    // on a 1920 wide screen logs (1920 - 1459.4) / 1920 = 0.2399. The edge is fixed by the table,
    // so a button moved to the left half still logs its distance from the right.
    float x = n.fromLeft ? c.x / screen.x : (screen.x - c.x) / screen.x;
    // CenterOn counts y down from the top, while the layout keys count up from the bottom.
    float y = (screen.y - c.y) / screen.y;
    platform::Log(platform::LogLevel::Info, "CTRL LAYOUT",
                  fmt::format("{} Percentage: {} | {}", n.name, x, y));
  }
}

}  // namespace tw
