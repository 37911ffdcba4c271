// The templates of the play scene: the scene itself and its pause menu. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine

// The scene "Game": the picture, the pause button, the rewind control, the on-screen pad, the
// first-run hints and the managers the scene needs.
void BuildGameScene(engine::Scene& scene);
engine::Object& BuildDialogPause(engine::Object& root);
// The save/load dialog and its three slot buttons.
engine::Object& BuildDialogSaveLoad(engine::Object& root);

// The play scene's dialog templates ("DialogPause", "DialogSaveLoad"). Registering twice is
// harmless.
void RegisterEmulationTemplates();

}  // namespace tw
