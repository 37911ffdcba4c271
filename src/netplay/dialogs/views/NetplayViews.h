// The templates of the two-player dialogs. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
}  // namespace engine

engine::Object& BuildDialogWaitingMult(engine::Object& root);
engine::Object& BuildDialogMutiplayerTypeSelection(engine::Object& root);
engine::Object& BuildDialogMultiplayer(engine::Object& root);
engine::Object& BuildDialogMultiHowTo(engine::Object& root);
engine::Object& BuildDiaLogCreateJoinHost(engine::Object& root);
engine::Object& BuildDialogQuickJoinRoom(engine::Object& root);

// Registers the two-player dialogs' templates. Registering twice is harmless.
void RegisterNetplayTemplates();

}  // namespace tw
