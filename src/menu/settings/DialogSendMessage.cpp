/*
 * Keeps the send button in step with the two input fields: each change updates that field's flag,
 * and Refresh derives the button's state and look from both flags together.
 */
#include "menu/settings/DialogSendMessage.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "utility/MyAssetManager.h"

namespace tw {

void DialogSendMessage::Start() {
  BaseGameDialog::Start();
  // Fetched before the Refresh below, which needs the image to grey the button out from the start.
  if (auto* send = btnSend.get()) btnSendImg = send->object().Get<engine::Image>();
  isEmailValid = false;
  isMessageValid = false;
  Refresh();
}

void DialogSendMessage::OnEmailFieldChange(const std::string& text) {
  // An "@" at any position is enough, so "a@" passes and "a.b" does not.
  isEmailValid = !text.empty() && text.find('@') != std::string::npos;
  Refresh();
}

void DialogSendMessage::OnMessageFieldChange(const std::string& text) {
  isMessageValid = !text.empty();
  Refresh();
}

void DialogSendMessage::Refresh() {
  const bool ready = isEmailValid && isMessageValid;
  if (auto* send = btnSend.get()) send->SetInteractable(ready);
  if (auto* image = btnSendImg.get())
    image->SetMaterial(ready ? nullptr : Utility::MyAssetManager::Get2DGrayScale());
}

void DialogSendMessage::OnBtnSendClicked() { OnCloseClicked(std::string("true")); }

void DialogSendMessage::OnBtnCloseClicked() { OnCloseClicked(std::string("true")); }

}  // namespace tw
