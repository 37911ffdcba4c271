// A full-screen pass over everything a camera shows, through the material the scene gives it
// (for instance "Custom/CRTCurved"); with none the picture is shown as it is. Main thread only.
#pragma once

#include <memory>

#include "engine/ui/ImageEffect.h"
#include "engine/ui/Material.h"

namespace tw {

class CRTEffect : public engine::ImageEffect {
 public:
  std::shared_ptr<engine::Material> material;

  void OnRenderImage(const engine::PixelImage& source, engine::PixelImage& destination) override {
    if (material)
      material->Blit(source, destination);
    else
      destination = source;
  }
};

}  // namespace tw
