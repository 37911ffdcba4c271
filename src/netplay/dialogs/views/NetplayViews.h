// The templates of the two-player dialogs. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine

// The scene "TwoPlayers": the way into two-player play until the main menu offers it.
void BuildTwoPlayerScene(engine::Scene& scene);

engine::Object& BuildDialogWaitingMult(engine::Object& root);
engine::Object& BuildDialogMutiplayerTypeSelection(engine::Object& root);
engine::Object& BuildDialogMultiplayer(engine::Object& root);
engine::Object& BuildDialogMultiHowTo(engine::Object& root);
engine::Object& BuildDiaLogCreateJoinHost(engine::Object& root);
engine::Object& BuildDialogQuickJoinRoom(engine::Object& root);

// Registers the two-player dialogs' templates. Registering twice is harmless.
void RegisterNetplayTemplates();

}  // namespace tw
