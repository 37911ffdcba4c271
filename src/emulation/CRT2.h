// A picture-tube look over everything a camera shows: when it starts it makes its material from
// the shader "Custom/CRTSimple"; after each render it gives the material the rendered picture as
// "_MainTex" and copies it to the screen through the material. Main thread only.
#pragma once

#include <memory>

#include "engine/ui/ImageEffect.h"
#include "engine/ui/Material.h"

namespace tw {

class CRT2 : public engine::ImageEffect {
 public:
  std::shared_ptr<engine::Material> material;

  void OnRenderImage(const engine::PixelImage& source, engine::PixelImage& destination) override;

 protected:
  void Start() override;
};

}  // namespace tw
