// The horizontal strip of promoted apps. It waits until the cross-promotion manager has every
// entry's frames (or has failed, which hides the strip at any time), makes one item per entry,
// waits for the logo intro, makes the strip loop endlessly and starts every item's animation.
// Each item plays its frames with their delays, shows the app's name under the animation and
// opens the app's store page when tapped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engagement/CrossPromoManager.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class AnimatedImage : public engine::Component {
 public:
  // A delay below this plays at kSlowDelay.
  static constexpr float kMinDelay = 0.02f;
  static constexpr float kSlowDelay = 0.1f;
  // Room under the animation for the name.
  static constexpr float kLabelRoom = 30;

  std::vector<GifFrame> Gif;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _gifName;
  engine::Ref<engine::Object> _iconLoading;
  engine::Ref<engine::Object> _goShadow, _goGif;
  std::vector<std::shared_ptr<SpriteFrame>> _sprites;
  std::optional<CrossPromoObject> _data;
  float _width = 240;
  float _height = 0;
  bool isFirstFrame = false;

  void setEmptyItem(int32_t width, int32_t height);
  void Play(std::vector<GifFrame> animation, const CrossPromoObject& entry);
  void BtnOpenStore();

  // The frame on show, -1 before the first.
  [[nodiscard]] int currentFrame() const { return current_; }

 protected:
  void OnEnable() override;

 private:
  engine::Task Animate(int n);
  int current_ = -1;
};

// Repeats a horizontal scroll view's items endlessly: an item that leaves one end comes back at
// the other.
class LoopingScroll : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  float spacing = 16;

 protected:
  void LateUpdate() override;

 private:
  float lastOffset_ = 0;
};

class CrossPromoPane : public engine::Component {
 public:
  // Makes one item under the given parent.
  std::function<AnimatedImage&(engine::Object& parent)> itemTemplate;
  engine::Ref<engine::Object> _mainMenuZarnRT;
  engine::Ref<engine::Object> _contents;
  engine::Ref<engine::ScrollRect> _scrollrect;
  std::vector<engine::Ref<AnimatedImage>> _listAnimatedImage;
  int32_t completeCreatedGifCount = 0;

  [[nodiscard]] bool isLoadedCrossPromo() const { return isLoadedCrossPromo_; }
  [[nodiscard]] bool isNotCompletedCrossPromo() const;
  // The strip hid itself: it has nothing to show and will not load.
  [[nodiscard]] bool isHidden() const { return hidden_; }
  [[nodiscard]] const std::vector<CrossPromoObject>& listObj() const;

  void CreateEmptyItem(const CrossPromoObject& entry);
  void AddInfiniteScroll();
  void LoadGif(const CrossPromoObject& entry);
  void OnCompletedCreatedGif();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task GetCrossPromoList();
  void HideStrip();
  bool isLoadedCrossPromo_ = false;
  bool hidden_ = false;
};

}  // namespace tw
