/*
 * Carries out the clicks and text changes of the one-button message. The object references are
 * tested before they are switched, so a template may leave out the header or a button.
 */
#include "frame/DialogConfirmation.h"

#include <vector>
#include "engine/core/Object.h"

#include "engine/ui/Text.h"
#include "frame/DialogText.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void DialogConfirmation::OnLoaded(const CustomData& data) {
  // The marker may stand anywhere in the data, and without it the button keeps its present state.
  if (Contains(data, kNoOkButton) && btnOK) btnOK->SetActive(false);
}

void DialogConfirmation::OnButtonClicked() {
  if (!IsOpen()) return;
  PlaySfx(SFX_ID::SELECT);
  // Closes before the confirm action runs, so that action may open the next dialog.
  OnCloseClicked(std::string(NO_SFX));
  if (confirmAction) confirmAction(confirmData);
  // The sign-in dialog is recognised by its displayed title, compared with the localized text. A
  // changed title or a different language between opening and clicking would leave the shared
  // reference set.
  if (ShownText(txtTitle.get()) == Utility::MyLocalizationManager::LoadKey("_SIGN_IN_APPLE_ID"))
    GameManager::dialogCheckingCallbackGameCenter.reset();
}

void DialogConfirmation::OnCloseButtonClicked() {
  if (!IsOpen()) return;
  OnCloseClicked(std::string(BUTTON_ACTION_CLOSE));
}

void DialogConfirmation::ActiveCloseButton(bool isActive) {
  if (btnClose) btnClose->SetActive(isActive);
}

void DialogConfirmation::SetHeaderVisibility(bool shouldShow) {
  if (header) header->SetActive(shouldShow);
}

void DialogConfirmation::setAlignLeft(engine::TextAnchor textAlign) {
  if (!txtContent) return;
  std::vector<engine::Text*> texts;
  // Inactive children are included, so texts that are hidden now have the right alignment when
  // they are shown later.
  txtContent->GetAllInChildren(texts, /*includeInactive=*/true);
  for (auto* t : texts) t->SetAlignment(textAlign);
}

void DialogConfirmation::SetTexts(const std::string& title, const std::string& content) {
  ShowText(txtTitle.get(), title);
  ShowText(txtContent.get(), content);
}

void DialogConfirmation::SetButtonText(const std::string& text) {
  ShowText(txtPositiveButton.get(), text);
}

// The argument is ignored; the scene is always given "true" as the close data.
void DialogConfirmation::FinishedLoading(const std::string& /*data*/) {
  if (auto* scene = StackScene()) scene->FinishDialog(*this, "true");
}

}  // namespace tw
