// Where the on-screen pad sits and how it looks: turns the layout settings (three or six
// buttons, Modern or Arcade style, opacity, and each control's offset, side and scale) into the
// touch controls' anchors, offsets, sizes, pictures and tints, and tells the session how many
// buttons the console pad has. The one place that names these settings keys and the default
// positions; the layout editor writes the same keys. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "input/ControllerStyle.h"

namespace tw {

namespace engine {
class TouchButton;
class TouchControl;
class TouchStick;
}  // namespace engine

class ControlLayoutManager : public engine::Component {
 public:
  static constexpr const char* KEY_BUTTON_LAYOUT = "KEY_BUTTON_LAYOUT";
  static constexpr const char* KEY_CONTROLLER_STYLE = "KEY_CONTROLLER_STYLE";
  static constexpr const char* KEY_CONTROLLER_OPACITY = "KEY_CONTROLLER_OPACITY";
  static constexpr const char* key_dpad = "dpad";
  static constexpr const char* key_btn_a = "btn_a";
  static constexpr const char* key_btn_b = "btn_b";
  static constexpr const char* key_btn_c = "btn_c";
  static constexpr const char* key_btn_x = "btn_x";
  static constexpr const char* key_btn_y = "btn_y";
  static constexpr const char* key_btn_z = "btn_z";
  static constexpr const char* key_btn_c1 = "btn_c1";
  static constexpr const char* key_btn_c2 = "btn_c2";
  static constexpr const char* key_btn_c3 = "btn_c3";
  static constexpr int MODERN = 0;
  static constexpr int ARCADE = 1;

  static constexpr float DPAD_DEFAULT_X_4_3 = 0.1409224f, DPAD_DEFAULT_Y_4_3 = 0.1879883f;
  static constexpr float BTNA_DEFAULT_X_4_3 = 0.3194363f, BTNA_DEFAULT_Y_4_3 = 0.1002930f;
  static constexpr float BTNB_DEFAULT_X_4_3 = 0.1879027f, BTNB_DEFAULT_Y_4_3 = 0.1628906f;
  static constexpr float BTNC_DEFAULT_X_4_3 = 0.05636890f, BTNC_DEFAULT_Y_4_3 = 0.2255859f;
  static constexpr float BTNX_DEFAULT_X_4_3 = 0.3194363f, BTNX_DEFAULT_Y_4_3 = 0.2857422f;
  static constexpr float BTNY_DEFAULT_Y_4_3 = 0.3484875f, BTNZ_DEFAULT_Y_4_3 = 0.4111328f;
  static constexpr float DPAD_DEFAULT_X_16_9 = 0.1058380f, DPAD_DEFAULT_Y_16_9 = 0.1881836f;
  static constexpr float BTNA_DEFAULT_X_16_9 = 0.2399125f, BTNA_DEFAULT_Y_16_9 = 0.1003906f;
  static constexpr float BTNB_DEFAULT_X_16_9 = 0.1411179f, BTNB_DEFAULT_Y_16_9 = 0.1630859f;
  static constexpr float BTNC_DEFAULT_X_16_9 = 0.04233704f, BTNC_DEFAULT_Y_16_9 = 0.2257812f;
  static constexpr float BTNX_DEFAULT_X_16_9 = 0.2399124f, BTNX_DEFAULT_Y_16_9 = 0.2860352f;
  static constexpr float BTNY_DEFAULT_Y_16_9 = 0.3487304f, BTNZ_DEFAULT_Y_16_9 = 0.4114258f;

  engine::Ref<engine::TouchStick> dPad;
  engine::Ref<engine::TouchButton> btnA, btnB, btnC, btnX, btnY, btnZ, btnC1, btnC2, btnC3,
      buttonStart;
  std::array<ControllerStyle, 2> controllerStyles;
  std::string stickKnob, stickRing;
  // Sides of the squares, in the controls' size unit (shares of the screen's shorter side).
  float dPadRingSize = 0.34f, dPadKnobSize = 0.15f, bigButtonSize = 0.14f, smallButtonSize = 0.115f;
  engine::Vec2 DPAD_DEF, BTNA_DEF, BTNB_DEF, BTNC_DEF, BTNX_DEF, BTNY_DEF, BTNZ_DEF, BTNC1_DEF,
      BTNC2_DEF, BTNC3_DEF;

  void LoadTextures();
  void SelectDefaultParameters();
  void ApplyControllerLayout();
  void Set3ButtonLayout();
  void PrintOffsetByScreenPercent();

 protected:
  void OnEnable() override;

 private:
  void PlaceButton(engine::TouchControl* control, const std::string& key, engine::Vec2 def,
                   engine::Vec2 screen);
};

}  // namespace tw
