// UiRenderer: the host's one call per drawn frame. Lays out the canvases of the loaded scenes
// (the active scene and the kept objects) and draws them by sorting order onto the renderer.
// Main thread only. A host frame:
//
//   for (auto& p : input.pointers) EventSystem::current()->Inject(p);
//   runtime.RunFrame();
//   UiLayout::Run(runtime.scenes(), renderer.outputSize());  // notices rectangles that moved
//   if (runtime.TakeDirty()) {
//     UiRenderer::DrawAll(renderer, runtime.scenes());
//     renderer.Present();
//   }
#pragma once

namespace tw::engine {

class Renderer;
class SceneManager;

class UiRenderer {
 public:
  // Clears first when `clearFirst` is set. `laidOut`: the layout pass has run since the last
  // change, and need not run again.
  static void DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst = true,
                      bool laidOut = false);
};

}  // namespace tw::engine
