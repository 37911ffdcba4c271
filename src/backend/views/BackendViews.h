// The layouts of the backend's screens: the test panel, built under an empty root, and the
// leaderboard and sign-in dialogs' templates. Main thread only.
#pragma once

#include "engine/core/Object.h"

namespace tw {

class Test;

Test& BuildBackendTestPanel(engine::Object& root);

engine::Object& BuildDialogLeaderBoards(engine::Object& root);
engine::Object& BuildDialogSocial(engine::Object& root);
engine::Object& BuildDialogLogin(engine::Object& root);
// "DialogLeaderBoards", "DialogSocial" and "DialogLogin". Registering twice is harmless.
void RegisterBackendTemplates();

}  // namespace tw
