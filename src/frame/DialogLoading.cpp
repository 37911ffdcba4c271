#include "frame/DialogLoading.h"

#include "engine/core/Object.h"
#include "frame/DialogText.h"
#include "input/ControlNavigationHandler.h"

namespace tw {

void DialogLoading::OnLoaded(const CustomData& /*data*/) {}

void DialogLoading::SetActiveButton(bool status) {
  // The button is the label's parent.
  if (txtButtonDone)
    if (auto* button = txtButtonDone->parent()) button->SetActive(status);
  // The set of buttons changed: place the pad's default again.
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void DialogLoading::SetTitle(const std::string& title) { ShowText(txtTitle.get(), title); }

void DialogLoading::OnButtonClicked() {
  if (!IsOpen()) return;
  if (loadingCancelAction) loadingCancelAction("cancel - " + customData);
  OnCloseClicked(std::string("true"));
}

void DialogLoading::FinishedLoading(const std::string& /*data*/) {
  if (auto* scene = StackScene()) scene->FinishDialog(*this, "true");
}

}  // namespace tw
