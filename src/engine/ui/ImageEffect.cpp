/*
 * Keeps one list of the enabled passes, filled and emptied by the enable and disable hooks, and
 * chains them over the frame. The pixels are read back once, each pass with an enabled camera
 * turns one buffer into the other, and the result is written back once.
 */
#include "engine/ui/ImageEffect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Camera.h"

namespace tw::engine {
namespace {
std::vector<ImageEffect*>& Enabled() {
  static std::vector<ImageEffect*> all;
  return all;
}
}  // namespace

void ImageEffect::OnEnable() { Enabled().push_back(this); }
void ImageEffect::OnDisable() { std::erase(Enabled(), this); }

bool ImageEffect::Any() {
  return std::any_of(Enabled().begin(), Enabled().end(), [](ImageEffect* e) {
    Camera* camera = e->object().Get<Camera>();
    return camera && camera->enabled();
  });
}

void ImageEffect::RunAll(Renderer& renderer) {
  if (!Any()) return;
  PixelImage image = renderer.ReadPixels();
  if (image.rgba.empty()) return;
  PixelImage next = image;
  // A pass may disable another: walk a copy.
  std::vector<ImageEffect*> passes = Enabled();
  for (ImageEffect* pass : passes) {
    if (std::find(Enabled().begin(), Enabled().end(), pass) == Enabled().end()) continue;
    Camera* camera = pass->object().Get<Camera>();
    if (!camera || !camera->enabled()) continue;
    pass->OnRenderImage(image, next);
    // The output becomes the next pass's input, so after the loop `image` holds the last result.
    std::swap(image, next);
  }
  renderer.WritePixels(image);
}

}  // namespace tw::engine
