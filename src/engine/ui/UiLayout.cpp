/*
 * Computes the rectangles of the UI tree and gathers its graphics into one list in drawing order.
 * Run finds the root canvases, Visit descends from each with the inherited clip, alpha and raycast
 * state, and the batches are then sorted and joined into gList. EnsureFresh repeats this when the
 * list was invalidated or belongs to another frame. RunTree uses the same descent for positions
 * alone and leaves the shared list as it is.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace tw::engine {
namespace {

struct Batch {
  int order = 0;
  int sequence = 0;  // discovery order breaks ties: later roots draw on top
  std::vector<DrawItem> items;
};

// The batches live on between passes so that their lists keep their storage; only the first
// `used` are this pass's.
struct Pass {
  std::vector<Batch> batches;
  size_t used = 0;
  bool moved = false;
  bool listing = true;

  size_t Open(int order) {
    if (used == batches.size()) batches.emplace_back();
    Batch& b = batches[used];
    b.order = order;
    b.sequence = static_cast<int>(used);
    // Clearing keeps the capacity, so a reused batch does not have to grow again.
    b.items.clear();
    return used++;
  }
};

// Passed down by value, so what a node changes reaches its descendants but not its siblings. The
// batch is an index because Open may reallocate the vector.
struct Context {
  size_t batch;
  Rect clip;
  bool clipped = false;
  float alpha = 1;
  bool blocks = true;
};

std::vector<DrawItem> gList;
Pass gPass;
bool gRunning = false;
long gFrame = -1;
bool gStale = true;

void Visit(Object& o, const Rect& parent, float parentScale, Context ctx, Pass& pass, bool isRoot);

void VisitChildren(Object& o, const Context& ctx, Pass& pass) {
  const RectTransform& r = o.rect();
  for (auto& c : o.children())
    if (c->activeSelf()) Visit(*c, r.world, r.unitScale, ctx, pass, false);
}

void Visit(Object& o, const Rect& parent, float parentScale, Context ctx, Pass& pass, bool isRoot) {
  RectTransform& r = o.rect();
  Rect before = r.world;
  auto* canvas = o.Get<Canvas>();
  if (isRoot) {
    // A root canvas fills the screen; its scaler decides the pixels per reference unit.
    auto* scaler = o.Get<CanvasScaler>();
    r.world = parent;
    r.unitScale = scaler && scaler->enabled() ? scaler->ScaleFor({parent.w, parent.h}) : 1;
  } else {
    auto* group = o.Get<LayoutGroup>();
    if (group && group->enabled() && (group->fitWidth || group->fitHeight)) {
      Vec2 want = group->PreferredSize();
      Vec2 parentUnits{parent.w / parentScale, parent.h / parentScale};
      // Chooses sizeDelta so that the anchored span plus the delta equals the wanted size. For a
      // wanted width of 300 in a parent of 200 units, anchors 0 to 1 give 100, and two equal
      // anchors give 300. Compute reads it below, so it must be set first.
      if (group->fitWidth) r.sizeDelta.x = want.x - (r.anchorMax.x - r.anchorMin.x) * parentUnits.x;
      if (group->fitHeight)
        r.sizeDelta.y = want.y - (r.anchorMax.y - r.anchorMin.y) * parentUnits.y;
    }
    r.Compute(parent, parentScale);
  }
  if (!(r.world == before)) pass.moved = true;

  if (auto* group = o.Get<LayoutGroup>(); group && group->enabled()) {
    float s = parentScale > 0 ? parentScale : 1;
    Vec2 size = isRoot ? Vec2{r.world.w / r.unitScale, r.world.h / r.unitScale}
                       : r.SizeIn({parent.w / s, parent.h / s});
    // Runs before VisitChildren, which computes the children's rectangles from what the group has
    // set.
    group->Arrange(size);
  }

  if (pass.listing) {
    if (canvas && canvas->enabled() && canvas->isRootCanvas() && !isRoot) {
      // Graphics from here down sort by this canvas's own order but keep the clip and alpha
      // inherited from above.
      ctx.batch = pass.Open(canvas->sortingOrder);
    }
    if (auto* cg = o.Get<CanvasGroup>(); cg && cg->enabled()) {
      // Group alphas multiply, so 0.5 inside 0.5 gives 0.25; raycast blocking, once off, stays off
      // for all descendants.
      ctx.alpha *= cg->alpha();
      ctx.blocks = ctx.blocks && cg->blocksRaycasts;
    }
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || o.destroyPending()) continue;
      pass.batches[ctx.batch].items.push_back(
          {Ref<Graphic>(g), ctx.clip, ctx.clipped, ctx.alpha, ctx.blocks});
    }
    // Comes after the object's own graphics are listed, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their common area.
    if (auto* mask = o.Get<RectMask>(); mask && mask->enabled()) {
      ctx.clip = ctx.clipped ? ctx.clip.Intersect(r.world) : r.world;
      ctx.clipped = true;
    }
  }
  VisitChildren(o, ctx, pass);
}

// Root canvases: a Canvas with no canvas above it, wherever it sits in the tree.
void FindRoots(Object& o, const Rect& screen, Pass& pass) {
  if (!o.activeSelf()) return;
  if (auto* canvas = o.Get<Canvas>(); canvas && canvas->enabled()) {
    Visit(o, screen, 1, Context{pass.Open(canvas->sortingOrder), {}}, pass, true);
    // The search stops here because Visit covers the rest of this subtree, including canvases
    // inside it.
    return;
  }
  for (auto& c : o.children()) FindRoots(*c, screen, pass);
}

}  // namespace

void UiLayout::Run(SceneManager& scenes, Vec2 screenSize) {
  Canvas::SetScreenSize(screenSize);
  // A pass started from inside a pass gets batches of its own.
  Pass nested;
  const bool outer = !gRunning;
  Pass& pass = outer ? gPass : nested;
  struct Running {
    bool outer;
    explicit Running(bool o) : outer(o) { gRunning = true; }
    // A nested pass leaves the flag set, since the outer one is still using gPass.
    ~Running() {
      if (outer) gRunning = false;
    }
  } running(outer);
  pass.used = 0;
  pass.moved = false;
  Rect screen{0, 0, screenSize.x, screenSize.y};
  for (Scene* scene : scenes.loadedScenes())
    for (auto& root : scene->roots()) FindRoots(*root, screen, pass);
  // Sequences are unique, so this is the stable order of the sorting orders.
  auto end = pass.batches.begin() + static_cast<std::ptrdiff_t>(pass.used);
  // Orders 0, 5, 0 in discovery order come out as first, third, second.
  std::sort(pass.batches.begin(), end, [](const Batch& a, const Batch& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  // Replaced after the descent, so when passes nest, the outer one finishes last and its list
  // remains.
  gList.clear();
  for (size_t i = 0; i < pass.used; ++i) {
    for (DrawItem& item : pass.batches[i].items) gList.push_back(std::move(item));
    pass.batches[i].items.clear();
  }
  if (Runtime::Exists()) {
    // EnsureFresh compares this with the current frame to avoid a second pass within it.
    gFrame = Runtime::Get().frame();
    if (pass.moved) Runtime::Get().MarkDirty();
  }
  gStale = false;
}

void UiLayout::RunTree(Object& root, const Rect& parent, float unitScale) {
  Pass pass;
  // No batch is opened here, so index 0 in the context below would be out of range if graphics
  // were listed.
  pass.listing = false;
  Visit(root, parent, unitScale, Context{0, {}}, pass, false);
}

void UiLayout::EnsureFresh(SceneManager& scenes) {
  // Without a Runtime there is no frame to compare, so each call runs a full pass.
  if (!gStale && Runtime::Exists() && Runtime::Get().frame() == gFrame) return;
  Run(scenes, Canvas::ScreenSize());
}

const std::vector<DrawItem>& UiLayout::drawList() { return gList; }

void UiLayout::Invalidate() { gStale = true; }

}  // namespace tw::engine
