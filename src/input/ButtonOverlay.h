// The size label of one item of the touch layout editor: a small plate with the item's size
// factor that follows the item across the screen, set off from its centre in proportion to its
// size. Lives on the editor's label layer. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

namespace engine {
class Image;
class Text;
}  // namespace engine
class ButtonDragger;

class ButtonOverlay : public engine::Component {
 public:
  engine::Ref<ButtonDragger> target;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Text> text;
  // Distance of the label from the item's centre at size factor 1, in world units.
  float baseOffset = 0.5f;

  void ScaleOffsetWithRatio(float ratio);
  [[nodiscard]] float ratio() const { return ratio_; }

 protected:
  void LateUpdate() override;

 private:
  float ratio_ = 1;
};

}  // namespace tw
