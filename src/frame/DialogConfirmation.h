// The generic message: an optional header with the title, the message, one OK button and an
// optional close button. Code may finish it (FinishedLoading), which takes it off the stack
// wherever it lies. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/ui/TextAnchor.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogConfirmation : public BaseGameDialog {
 public:
  static constexpr const char* kNoOkButton = "no_ok_button";

  engine::Ref<engine::Object> txtTitle, txtContent, txtPositiveButton;
  engine::Ref<engine::Object> header, btnClose, btnOK;
  // Handed to the confirm action.
  std::string confirmData;
  TextCallback confirmAction;

  // Hides the OK button when the custom data holds "no_ok_button".
  void OnLoaded(const CustomData& data) override;
  void OnButtonClicked();
  // The close button: a close request that runs the close action.
  void OnCloseButtonClicked();
  void ActiveCloseButton(bool isActive);
  void SetHeaderVisibility(bool shouldShow);
  void setAlignLeft(engine::TextAnchor textAlign);
  void SetTexts(const std::string& title, const std::string& content);
  void SetButtonText(const std::string& text);
  // Closes the dialog from code with the close data "true".
  void FinishedLoading(const std::string& data);
};

}  // namespace tw
