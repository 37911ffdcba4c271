// Draws the on-screen pad: each shown touch control's picture (idle or pressed, the d-pad ring's
// lit sector, the stick's knob) at the place the control takes touches, tinted by the layout's
// opacity. Sits on a full-screen object of the play canvas, under the dialogs; it takes no
// pointer itself (the controls get fingers before the UI). Pictures load once and are kept.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Graphic.h"

namespace tw {

namespace engine {
class TouchControl;
}

class TouchPadView : public engine::Graphic {
 public:
  TouchPadView() { raycastTarget = false; }

  std::vector<engine::Ref<engine::TouchControl>> controls;

  void Draw(engine::Renderer& renderer, float alpha) override;

 protected:
  void LateUpdate() override;

 private:
  [[nodiscard]] engine::Texture* Picture(const std::string& path);

  std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> pictures_;
  size_t signature_ = 0;
};

}  // namespace tw
