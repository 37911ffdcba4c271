// A message form: an address and a message, with a send button that is usable only when the
// address holds an "@" and the message is not empty. Sending only closes the form; nothing is
// sent from here. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Button;
class Image;
class InputField;
class Toggle;
}  // namespace tw::engine

namespace tw {

class DialogSendMessage : public BaseGameDialog {
 public:
  engine::Ref<engine::Toggle> tgZARNUpdates;
  engine::Ref<engine::Button> btnSend;
  engine::Ref<engine::InputField> inputEmail, inputMessage;
  engine::Ref<engine::Image> btnSendImg;
  bool isEmailValid = false;
  bool isMessageValid = false;

  void OnEmailFieldChange(const std::string& text);
  void OnMessageFieldChange(const std::string& text);
  void OnBtnSendClicked();
  void OnBtnCloseClicked();
  void OnUpdatesChanged(bool) {}

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace tw
