// A flip-book for waiting screens: while enabled it shows its sprites one after another, every
// 0.2 s, starting at once and wrapping; when disabled it stops and hides its image. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw::engine {
class Image;
class Texture;
}  // namespace tw::engine

namespace tw {

class LoadingEffect : public engine::Component {
 public:
  static constexpr double kStepSeconds = 0.2;

  engine::Ref<engine::Image> _image;
  std::vector<std::shared_ptr<engine::Texture>> _sprite;
  int32_t _index = 0;

  void ChangeImage();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Repeat();
};

}  // namespace tw
