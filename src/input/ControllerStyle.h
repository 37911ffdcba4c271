// The pictures of one on-screen pad style (Modern or Arcade): 29 resource paths, in the order of
// the style's picture list. A plain value owned by the pad layout. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace tw {

struct ControllerStyle {
  static constexpr size_t kCount = 29;

  std::string dPad, dPad_Up, dPad_Down, dPad_Left, dPad_Right, dPad_Up_Left, dPad_Up_Right,
      dPad_Down_Left, dPad_Down_Right;
  std::string buttonA, buttonA_Pressed, buttonB, buttonB_Pressed, buttonC, buttonC_Pressed;
  std::string buttonX, buttonX_Pressed, buttonY, buttonY_Pressed, buttonZ, buttonZ_Pressed;
  std::string buttonStart, buttonStart_Pressed;
  std::string buttonC1, buttonC1_Pressed, buttonC2, buttonC2_Pressed, buttonC3, buttonC3_Pressed;

  ControllerStyle() = default;
  // Entry i goes to the i-th field; missing entries stay empty.
  explicit ControllerStyle(const std::vector<std::string>& images) {
    std::string* fields[kCount] = {&dPad,
                                   &dPad_Up,
                                   &dPad_Down,
                                   &dPad_Left,
                                   &dPad_Right,
                                   &dPad_Up_Left,
                                   &dPad_Up_Right,
                                   &dPad_Down_Left,
                                   &dPad_Down_Right,
                                   &buttonA,
                                   &buttonA_Pressed,
                                   &buttonB,
                                   &buttonB_Pressed,
                                   &buttonC,
                                   &buttonC_Pressed,
                                   &buttonX,
                                   &buttonX_Pressed,
                                   &buttonY,
                                   &buttonY_Pressed,
                                   &buttonZ,
                                   &buttonZ_Pressed,
                                   &buttonStart,
                                   &buttonStart_Pressed,
                                   &buttonC1,
                                   &buttonC1_Pressed,
                                   &buttonC2,
                                   &buttonC2_Pressed,
                                   &buttonC3,
                                   &buttonC3_Pressed};
    for (size_t i = 0; i < kCount && i < images.size(); ++i) *fields[i] = images[i];
  }
};

}  // namespace tw
