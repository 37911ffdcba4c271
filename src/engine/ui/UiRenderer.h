// UiRenderer: the host's one call per drawn frame. Lays out the canvases of the loaded scenes
// (the active scene and the kept objects) and draws them by sorting order onto the renderer.
// Main thread only. A host frame:
//
//   for (auto& p : input.pointers) EventSystem::current()->Inject(p);
//   runtime.RunFrame();
//   UiLayout::Run(runtime.scenes(), renderer.outputSize());  // notices rectangles that moved
//   const bool changed = runtime.TakeDirty(), moving = runtime.TakeMovingDirty();
//   if (changed || moving) {
//     UiRenderer::DrawAll(renderer, runtime.scenes(), true, false, changed);
//     renderer.Present();
//   }
#pragma once

namespace tw::engine {

class Renderer;
class SceneManager;

class UiRenderer {
 public:
  // Clears first when `clearFirst` is set. `laidOut`: the layout pass has run since the last
  // change, and need not run again. `stillChanged`: something besides the moving graphics' pictures
  // changed since the last call; when false, what lies above the moving graphics may be drawn from
  // the layer kept of it.
  static void DrawAll(Renderer& renderer, SceneManager& scenes, bool clearFirst = true,
                      bool laidOut = false, bool stillChanged = true);
};

}  // namespace tw::engine
