// The pad being edited in the touch layout editor: ten draggable items, one per control of the
// on-screen pad, in the editor's own world seen through its camera (centred on world x = 0, so
// that mirroring is x -> -x). It places the items from the stored layout, shows the style and
// the opacity, and stores everything when the editor is confirmed. AdvancedControlOverlay is
// the screen layer of the items' size labels. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace tw {

namespace engine {
class Camera;
class Object;
}  // namespace engine
class ButtonDragger;
class ButtonOverlay;
class ControlLayoutManager;

class AdvancedControlEditor : public engine::Component {
 public:
  static constexpr int MODERN = 0;
  static constexpr int ARCADE = 1;

  // Some two shown items overlap at their current sizes; worked out every frame.
  bool hasButtonOverlap = false;
  engine::Ref<ButtonDragger> dPad, btnA, btnB, btnC, btnX, btnY, btnZ, btnC1, btnC2, btnC3;
  std::string dPadSprite, btnASprite, btnBSprite, btnCSprite, btnXSprite, btnYSprite, btnZSprite,
      btnC1Sprite, btnC2Sprite, btnC3Sprite;
  engine::Ref<ControlLayoutManager> controlLayoutManager;
  int currentButtonLayout = 3;
  engine::Ref<engine::Object> panel;
  int controllerStyleIndex = MODERN;
  bool initialised = false;
  engine::Ref<engine::Camera> camera;

  // In the order dPad, A, B, C, X, Y, Z, C1, C2, C3; missing ones are null.
  [[nodiscard]] std::array<ButtonDragger*, 10> Items() const;

  void ApplySettings();
  void ResetButtonPosition();
  void ResetButtonScale();
  void SwitchSide();
  void SetDraggableStatus(bool status);
  void SetPositionFromConfig();
  // The stored place of `item` (default: `defaultOffset`), in screen pixels counted from the
  // bottom-left corner.
  [[nodiscard]] engine::Vec2 GetOffset(const ButtonDragger& item, engine::Vec2 defaultOffset) const;
  void SetControllerStyle(int index);
  void SetControllerScale(int ratio);
  void SetAllButtonsVisibility(bool visible);
  void UpdateOpacity(float opacity);
  void ShowLayout(int layout);
  void SetOverlayPosition(int unused);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] engine::Vec2 DefaultOf(size_t index) const;
};

class AdvancedControlOverlay : public engine::Component {
 public:
  engine::Ref<ButtonOverlay> dPad, btnA, btnB, btnC, btnX, btnY, btnZ, btnC1, btnC2, btnC3;
  [[nodiscard]] std::array<ButtonOverlay*, 10> Labels() const;
};

}  // namespace tw
