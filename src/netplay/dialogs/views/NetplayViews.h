// The templates of the two-player dialogs. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
}

engine::Object& BuildDialogWaitingMult(engine::Object& root);

// Registers "DialogWaitingMult". Registering twice is harmless.
void RegisterNetplayTemplates();

}  // namespace tw
