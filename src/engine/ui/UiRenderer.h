// UiRenderer: the host's one call per drawn frame. Lays out the canvases of the loaded scenes
// (the active scene and the kept objects) and draws them by sorting order onto the renderer.
// Main thread only.
//
//   if (runtime.TakeDirty()) { UiRenderer::DrawAll(window.renderer(), runtime.scenes());
//                              window.renderer().Present(); }
#pragma once

namespace tw::engine {

class Renderer;
class SceneManager;

class UiRenderer {
 public:
  // Clears to `clear` first when `clearFirst` is set.
  static void DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst = true);
};

}  // namespace tw::engine
