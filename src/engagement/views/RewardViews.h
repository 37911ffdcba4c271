// The dialogs of the in-game rewards: the reward list and the character chooser. Main thread
// only.
#pragma once

namespace tw {

namespace engine {
class Object;
}  // namespace engine

engine::Object& BuildDialogRewards(engine::Object& root);
// One reward tile under `list`: its label and its child "Image" are set when the list is filled.
engine::Object& BuildRewardButton(engine::Object& list);
engine::Object& BuildDialogChooseCharacter(engine::Object& root);
// "DialogRewards" and "DialogChooseCharacter". Registering twice is harmless.
void RegisterRewardTemplates();

}  // namespace tw
