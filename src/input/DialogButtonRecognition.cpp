/*
 * Prompts for a key while another dialog listens: when the opening data asks for it, the input
 * poll is switched on a fixed half second after loading, and finishing or clicking the button
 * closes the prompt with "true".
 */
#include "input/DialogButtonRecognition.h"

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "input/ControlNavigationHandler.h"
#include "input/GameInputController.h"

namespace tw {

void DialogButtonRecognition::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  // Past this check the data must hold a value; the dereference below relies on it.
  if (!Contains(data, "showbuttondelay")) return;
  // The number after "=" is read for its form only; the wait is fixed.
  if (size_t eq = data->find('='); eq != std::string::npos) (void)std::atoi(data->c_str() + eq + 1);
  Invoke(kListenDelay, engine::Bind(this, &DialogButtonRecognition::EnableMapping));
}

void DialogButtonRecognition::EnableMapping() {
  if (auto* input = GameInputController::instance()) input->isEnableUpdate = true;
}

void DialogButtonRecognition::SetActiveButton(bool status) {
  if (txtButtonDone)
    if (engine::Object* button = txtButtonDone->object().parent()) button->SetActive(status);
  if (auto* navigation = ControlNavigationHandler::Instance()) {
    navigation->SetNewStateName(&object());
  }
}

void DialogButtonRecognition::OnButtonClicked() {
  // An unset callback is skipped; the dialog closes either way.
  if (loadingCancelAction) loadingCancelAction("cancel");
  OnCloseClicked(std::string("true"));
}

void DialogButtonRecognition::FinishedLoading(const std::string&) {
  OnCloseClicked(std::string("true"));
}

}  // namespace tw
