// The waiting message, with an optional button (usually a cancel). One at a time is shared app-
// wide through GameManager::mLoadingDialog: whoever shows the waiting message finishes and
// clears what the slot holds, opens a new one and stores it; whoever is done finishes it and
// clears the slot. It cannot be closed by the back key; finishing takes it off the stack wherever
// it lies. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogLoading : public BaseGameDialog {
 public:
  engine::Ref<engine::Object> txtTitle, txtButtonDone;
  TextCallback loadingCancelAction;
  // Appended to the text handed to the cancel action.
  std::string customData;

  void OnLoaded(const CustomData& data) override;
  // Shows or hides the button.
  void SetActiveButton(bool status);
  void SetTitle(const std::string& title);
  void OnButtonClicked();
  // Closes the dialog from code with the close data "true".
  void FinishedLoading(const std::string& data);
};

}  // namespace tw
