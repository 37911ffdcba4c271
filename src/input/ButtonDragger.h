// One control of the on-screen pad as the touch layout editor shows it: a picture in the editor's
// world (through its camera) that the player drags within its half of the screen, taps to cycle
// through four sizes and mirrors to the other side. Its contact is a plain circle: a finger hits
// it inside its radius, and two items overlap when their circles come closer than 85 per cent of
// their radii. It writes the pad's layout keys for its control when the editor is confirmed.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/draw/Texture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace tw {

namespace engine {
class Camera;
}
class AdvancedControlEditor;
class ButtonOverlay;

class ButtonDragger : public engine::Graphic,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
 public:
  enum class Side { LEFT = 0, RIGHT = 1 };

  // 0.15 s in ticks of 100 ns.
  static constexpr int64_t CLICK_THRESHOLD = 1'500'000;
  static constexpr float OVERLAP_LIMIT = 0.85f;
  // The drag region: up to 45 per cent of the width from the item's own edge, 61.7 of the height.
  static constexpr float kRegionWidth = 0.45f, kRegionHeight = 0.617f;
  // The UTC clock in ticks of 100 ns; tests set their own.
  static std::function<int64_t()> utcTicks;

  bool IsDraggable = true;
  Side side = Side::LEFT;
  Side origin = Side::LEFT;
  std::string keyName;
  float radius = 1;
  float scaledRadius = 1;
  engine::Vec2 originalPosition;
  engine::Vec2 originalScale{1, 1};
  engine::Ref<AdvancedControlEditor> advancedControlEditor;
  engine::Ref<ButtonOverlay> overlay;
  float upperBound = 0, lowerBound = 0, leftBound = 0, rightBound = 0;
  engine::Vec2 lastMousePosition, currentMousePosition;
  float x = 0, y = 0;
  bool mousePressed = false;
  int64_t lastPressedTime = 0;
  std::array<float, 4> scaleRatios{1.0f, 1.2f, 1.5f, 0.8f};
  int currentRatioIndex = 0;
  bool canVibrate = true;

  ButtonDragger() { raycastTarget = true; }

  // --- where the item is, in world units
  [[nodiscard]] engine::Vec2 position() const { return position_; }
  void SetPosition(engine::Vec2 p);
  [[nodiscard]] engine::Vec2 scale() const { return scale_; }

  // --- the picture: a texture path, and whether it shows
  void SetPicture(const std::string& path);
  [[nodiscard]] const std::string& picture() const { return picturePath_; }
  void SetPictureShown(bool shown);
  [[nodiscard]] bool pictureShown() const { return pictureShown_; }

  [[nodiscard]] float CurrentScaleRatio() const {
    return scaleRatios[static_cast<size_t>(currentRatioIndex)];
  }
  [[nodiscard]] engine::Vec2 scaledSize() const {
    return {originalScale.x * CurrentScaleRatio(), originalScale.y * CurrentScaleRatio()};
  }
  void Scale(float ratio);
  void SwitchToNextSize();
  void SwitchSide();
  void ResetPosition();
  void SavePosition();
  // The fractions SavePosition stores: from the item's own side edge, and from the bottom.
  [[nodiscard]] engine::Vec2 GetOffSetVectorFromClosestAnchor() const;
  void CalculateBoundaries();
  // Pulls the item inside its drag bounds (done every frame while it is shown).
  void ClampToBounds();
  void AddOverlay(ButtonOverlay& label);
  void ScaleOverlay();
  void SetOrigin(engine::Vec2 worldOrigin) { originalPosition = worldOrigin; }
  // The two circles, at their current sizes, are closer than OVERLAP_LIMIT of their radii.
  [[nodiscard]] bool IsOverlapWithOtherButton(const ButtonDragger& other) const;

  // --- screen (pixels, y up from the bottom edge, as the layout keys count) and world
  [[nodiscard]] engine::Vec2 WorldPoint(engine::Vec2 screenYUp) const;
  [[nodiscard]] engine::Vec2 ScreenPoint(engine::Vec2 world) const;
  [[nodiscard]] float PixelsPerUnit() const;
  // Where the picture is drawn, in window pixels.
  [[nodiscard]] engine::Rect ScreenRect() const;

  bool Raycast(engine::Vec2 screenPoint) const override;
  void Draw(engine::Renderer& renderer, float alpha) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { CalculateBoundaries(); }
  void Update() override;

 private:
  [[nodiscard]] engine::Camera* Cam() const;
  [[nodiscard]] engine::Vec2 PointerWorld(engine::Vec2 windowPixels) const;
  void ShowLabel(bool shown);

  engine::Vec2 position_;
  engine::Vec2 scale_{1, 1};
  std::string picturePath_;
  std::shared_ptr<engine::Texture> texture_;
  bool pictureShown_ = true;
};

}  // namespace tw
