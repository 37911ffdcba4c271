// Offers the title's playable characters except the current one and reports the one picked: a
// pick closes the dialog, then hands the character's value to ChoosedCallBack. Opened with the
// current character's position, in decimal, as its custom data. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogChooseCharacter : public BaseGameDialog {
 public:
  // Set by the opener.
  std::function<void(int)> ChoosedCallBack;
  // The characters of the template, in character order; hidden until the dialog opens.
  std::vector<engine::Ref<engine::Object>> Chars;

  // Shows every character but the one at the position the data names. Data that is no decimal
  // position names none, and every character is shown.
  void OnLoaded(const CustomData& data) override;
  // A character's button, with the value the game keeps for that character.
  void OnCharClick(int index);
  // The close button: no pick.
  void OnCloseButtonClicked();
};

}  // namespace tw
