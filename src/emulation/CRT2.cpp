#include "emulation/CRT2.h"

namespace tw {

void CRT2::Start() {
  // A material of its own: the rendered picture it is given is this pass's alone.
  auto shared = engine::Material::Find("Custom/CRTSimple");
  material = std::make_shared<engine::Material>(shared->name(), shared->shader());
}

void CRT2::OnRenderImage(const engine::PixelImage& source, engine::PixelImage& destination) {
  if (!material) {
    destination = source;
    return;
  }
  material->SetTexture("_MainTex", &source);
  material->Blit(source, destination);
  // The picture is this frame's only.
  material->SetTexture("_MainTex", nullptr);
}

}  // namespace tw
