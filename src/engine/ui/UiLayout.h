// UiLayout: the layout pass and the draw list. Before drawing and before hit tests it computes
// every rectangle under every canvas of the loaded scenes (root canvas = the whole screen, scaled
// by its CanvasScaler), runs the layout groups, and lists the graphics in drawing order with their
// clip rectangles and group alpha. Raycasts walk that list backwards. A rectangle that moved
// marks the frame dirty. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace tw::engine {

class Graphic;
class Canvas;
class Object;
class SceneManager;

struct DrawItem {
  Ref<Graphic> graphic;
  Rect clip;  // empty w/h with `clipped` false: no clip
  bool clipped = false;
  float alpha = 1;
  bool blocksRaycasts = true;
};

class UiLayout {
 public:
  // Lays out all canvases and rebuilds the draw list.
  static void Run(SceneManager& scenes, Vec2 screenSize);
  // Lays out one object tree, its root filling `parent` at `unitScale` pixels per unit. Tests
  // and off-screen previews use it.
  static void RunTree(Object& root, const Rect& parent, float unitScale);
  // Runs the pass unless it already ran in this frame.
  static void EnsureFresh(SceneManager& scenes);
  [[nodiscard]] static const std::vector<DrawItem>& drawList();
  // Drops the list, e.g. after a scene load (the host need not call it).
  static void Invalidate();
};

}  // namespace tw::engine
