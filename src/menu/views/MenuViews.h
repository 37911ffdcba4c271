// The main menu's scene and the start-game dialog's template. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine

engine::Object& BuildDialogStartGame(engine::Object& root);
// The settings list and its sub-dialogs.
engine::Object& BuildDialogSettings(engine::Object& root);
engine::Object& BuildDialogGraphicsSettings(engine::Object& root);
engine::Object& BuildDialogSelectGameVersion(engine::Object& root);
engine::Object& BuildDialogInformation(engine::Object& root);
engine::Object& BuildDialogCredit(engine::Object& root);
engine::Object& BuildDialogSendMessage(engine::Object& root);
engine::Object& BuildDialogControls(engine::Object& root);
engine::Object& BuildDialogControlsHandheld(engine::Object& root);
engine::Object& BuildDialogCustomizeControlInstruction(engine::Object& root);
void RegisterSettingsTemplates();
// The templates of the main menu's dialogs. Registering twice is harmless.
void RegisterMenuTemplates();
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace tw
