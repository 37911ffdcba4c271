// Small components of the menu scenes: the background video, a pointer and pressure forwarder
// for menu items with its touch-pressure helper, a text that translates itself, a vertical colour
// gradient, and two components kept for the scene layout that do nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mesh.h"

namespace tw::engine {
class Animator;
class Text;
class VideoPlayer;
}  // namespace tw::engine

namespace tw {

// Plays the menu's looping background video once it is ready, trying for 14 s.
class SlideShowController : public engine::Component {
 public:
  static constexpr const char* kVideo = "/Video/StartMenuVideo.mp4";
  static constexpr int kChecks = 15;  // at once, then after each 1 s wait

  engine::Ref<engine::VideoPlayer> videoController;
  engine::Ref<engine::Animator> mainMenuFadeInAnimator;

  [[nodiscard]] bool isEnable() const { return isEnable_; }
  // True also stops the menu's fade-in animation.
  void SetIsEnable(bool enable);

 protected:
  void Start() override;

 private:
  engine::Task PlayWhenPrepared();
  bool isEnable_ = false;
};

class SlideShowItem : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
 public:
  enum class PointerEvent { DOWN = 0, UP = 1, ENTER = 2, EXIT = 3, CLICK = 4, INFO = 5 };

  engine::Signal<SlideShowItem&, PointerEvent, engine::PointerEventData&> itemClicked;
  engine::Signal<SlideShowItem&, int32_t, float> onDeepTouch;
  engine::Signal<SlideShowItem&, int32_t> onDeepTouchReleased;
  int32_t current3DTouchID = -1;

  void OnPointerEvent(PointerEvent evt, engine::PointerEventData& data);

  void OnPointerDown(engine::PointerEventData& data) override {
    OnPointerEvent(PointerEvent::DOWN, data);
  }
  void OnPointerUp(engine::PointerEventData& data) override {
    OnPointerEvent(PointerEvent::UP, data);
  }
  void OnPointerEnter(engine::PointerEventData& data) override {
    OnPointerEvent(PointerEvent::ENTER, data);
  }
  void OnPointerExit(engine::PointerEventData& data) override {
    OnPointerEvent(PointerEvent::EXIT, data);
  }
  void OnPointerClick(engine::PointerEventData& data) override {
    OnPointerEvent(PointerEvent::CLICK, data);
  }

 protected:
  void Update() override;
};

// What the menu items know of touch pressure: one per scene, made on first use.
class TouchPressureHelper : public engine::Component {
 public:
  static constexpr int PEEK = 1001;
  static constexpr int POP = 1002;

  float currentPressure = 0;
  float deltaPressurePerSecond = 2;
  float maximumPossiblePressure = 2;

  // The one of the loaded scenes, made on a new root of the active scene when there is none.
  [[nodiscard]] static TouchPressureHelper* Instance();

  // The screen's touches report their pressure. Its setter does nothing.
  [[nodiscard]] bool touchPressureSupported() const;
  void SetTouchPressureSupported(bool /*supported*/) {}
  [[nodiscard]] int32_t getTouchID(int32_t pointerID) const;
  [[nodiscard]] bool isPressed(int32_t pointerID) const;
  [[nodiscard]] float getPressure(int32_t pointerID) const;
  [[nodiscard]] float getMaximumPossiblePressure(int32_t pointerID) const;
  void touch3DVibrate(float value);
};

// Shows the translation of `keyValue` in the text on its object, once, when it wakes.
class LocalizedText : public engine::Component {
 public:
  std::string keyValue;
  engine::Ref<engine::Text> text;

  void LocalizeText(const std::string& key);

 protected:
  void Awake() override { LocalizeText(keyValue); }
};

// Colours the vertices of the mesh on its object from `bottomColor` at the lowest to `topColor`
// at the highest. A mesh whose vertices all lie at one height gets the colour half-way.
class Gradient : public engine::MeshEffect {
 public:
  engine::Color topColor = engine::Color::White();
  engine::Color bottomColor = engine::Color::Black();

  void ModifyMesh(std::vector<engine::MeshPoint>& vertices) override;
};

// Kept for the scene layout; neither has any behaviour.
class LocationManager : public engine::Component {
 public:
  void OnLocationPermissionGranted() {}
  void OnLocationPermissionDenied() {}
};
class GravityController : public engine::Component {};

}  // namespace tw
