#include "engine/ui/UiRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/draw/Font.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {

void UiRenderer::DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst) {
  UiLayout::Run(scenes, renderer.outputSize());
  if (clearFirst) renderer.Clear(Color::Black());
  bool clipping = false;
  Rect clip;
  for (const DrawItem& item : UiLayout::drawList()) {
    Graphic* g = item.graphic.get();
    if (!g || !g->isActiveAndEnabled()) continue;
    if (item.clipped != clipping || (item.clipped && !(item.clip == clip))) {
      if (clipping) renderer.PopClip();
      clipping = item.clipped;
      clip = item.clip;
      if (clipping) renderer.PushClip(clip);
    }
    try {
      g->Draw(renderer, item.alpha);
    } catch (...) {
      Runtime::ReportException("UI draw", std::current_exception());
    }
  }
  if (clipping) renderer.PopClip();
  font::EndFrame();
}

}  // namespace tw::engine
