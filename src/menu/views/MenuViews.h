// The main menu's scene and the start-game dialog's template. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine

engine::Object& BuildDialogStartGame(engine::Object& root);
// The templates of the main menu's dialogs. Registering twice is harmless.
void RegisterMenuTemplates();
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace tw
