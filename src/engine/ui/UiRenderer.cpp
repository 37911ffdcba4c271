#include "engine/ui/UiRenderer.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/draw/Font.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageEffect.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {

void UiRenderer::DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst, bool laidOut) {
  if (!laidOut) UiLayout::Run(scenes, renderer.outputSize());
  const std::vector<DrawItem>& list = UiLayout::drawList();
  size_t first = 0;
  if (clearFirst) {
    // A first graphic that paints the whole screen in one colour is the clear itself: the
    // screen is filled once, not twice.
    Color clear = Color::Black();
    Vec2 size = renderer.outputSize();
    if (!list.empty() && !list[0].clipped)
      if (Graphic* g = list[0].graphic.get(); g && g->isActiveAndEnabled()) {
        const Rect& r = g->object().rect().world;
        auto fill = g->OpaqueFill(list[0].alpha);
        if (fill && r.x <= 0 && r.y <= 0 && r.x + r.w >= size.x && r.y + r.h >= size.y) {
          clear = *fill;
          first = 1;
        }
      }
    // A picture drawn next that covers part of the screen opaquely: only the rest is cleared.
    std::optional<Rect> covered;
    if (first < list.size() && !list[first].clipped)
      if (Graphic* g = list[first].graphic.get(); g && g->isActiveAndEnabled())
        covered = g->OpaqueArea(list[first].alpha);
    if (covered) covered = covered->Intersect({0, 0, size.x, size.y});
    if (covered && covered->w > 0 && covered->h > 0) {
      const Rect& c = *covered;
      Rect bands[4] = {{0, 0, size.x, c.y},
                       {0, c.y + c.h, size.x, size.y - c.y - c.h},
                       {0, c.y, c.x, c.h},
                       {c.x + c.w, c.y, size.x - c.x - c.w, c.h}};
      renderer.FillRects(bands, clear.WithAlpha(1));
    } else {
      renderer.Clear(clear);
    }
  }
  bool clipping = false;
  Rect clip;
  for (size_t i = first; i < list.size(); ++i) {
    const DrawItem& item = list[i];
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
  ImageEffect::RunAll(renderer);
  font::EndFrame();
}

}  // namespace tw::engine
