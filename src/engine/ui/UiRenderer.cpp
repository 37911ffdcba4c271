#include "engine/ui/UiRenderer.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/draw/Font.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageEffect.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {

namespace {

// Draws items [from, to) of the list, each within its clip rectangle.
void DrawRange(Renderer& renderer, const std::vector<DrawItem>& list, size_t from, size_t to) {
  bool clipping = false;
  Rect clip;
  for (size_t i = from; i < to; ++i) {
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
}

// What the kept layer above the moving graphics was drawn from: the same items at the same
// places, on the same output. Anything else about them changes through a full redraw.
struct LayerItem {
  const Graphic* graphic = nullptr;
  Rect rect;
  float alpha = 0;
  bool clipped = false;
  Rect clip;
  bool operator==(const LayerItem&) const = default;
};
struct LayerKey {
  const Renderer* renderer = nullptr;
  Vec2 size;
  std::vector<LayerItem> items;
  bool operator==(const LayerKey& o) const {
    return renderer == o.renderer && size.x == o.size.x && size.y == o.size.y && items == o.items;
  }
};
LayerKey gLayer;  // main thread only

LayerKey KeyOf(const Renderer& renderer, const std::vector<DrawItem>& list, size_t from) {
  LayerKey key{&renderer, renderer.outputSize(), {}};
  for (size_t i = from; i < list.size(); ++i)
    if (Graphic* g = list[i].graphic.get(); g && g->isActiveAndEnabled())
      key.items.push_back(
          {g, g->object().rect().world, list[i].alpha, list[i].clipped, list[i].clip});
  return key;
}

}  // namespace

void UiRenderer::DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst, bool laidOut,
                         bool stillChanged) {
  if (!laidOut) UiLayout::Run(scenes, renderer.outputSize());
  const std::vector<DrawItem>& list = UiLayout::drawList();
  // Above the last moving graphic, the still ones are drawn into a layer that later frames reuse
  // while only the moving pictures change. A full-screen pass needs every draw made on the output.
  size_t still = list.size();
  if (!ImageEffect::Any())
    for (size_t i = list.size(); i-- > 0;)
      if (Graphic* g = list[i].graphic.get(); g && g->moving && g->isActiveAndEnabled()) {
        still = i + 1;
        break;
      }
  const bool layered = still < list.size();
  LayerKey key;
  if (layered) key = KeyOf(renderer, list, still);
  const bool reuse = layered && !stillChanged && renderer.hasLayer() && key == gLayer;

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
  if (!layered) {
    DrawRange(renderer, list, first, list.size());
    ImageEffect::RunAll(renderer);
    font::EndFrame();
    return;
  }
  DrawRange(renderer, list, std::min(first, still), still);
  if (!reuse) {
    renderer.BeginLayer();
    DrawRange(renderer, list, still, list.size());
    renderer.EndLayer();
    gLayer = std::move(key);
    font::EndFrame();
  }
  renderer.DrawLayer();
}

}  // namespace tw::engine
