// ImageEffect: a full-screen pass after the canvases are drawn, on a camera's object. Each
// enabled pass on an active camera gets the drawn picture and writes the one shown, in the
// order the passes were enabled. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/draw/Renderer.h"

namespace tw::engine {

class ImageEffect : public Component {
 public:
  // `destination` comes sized as `source`; whatever it holds then is shown.
  virtual void OnRenderImage(const PixelImage& source, PixelImage& destination) = 0;

  // Runs the passes over what `renderer` drew; nothing (not even a read) when there are none.
  static void RunAll(Renderer& renderer);
  [[nodiscard]] static bool Any();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw::engine
