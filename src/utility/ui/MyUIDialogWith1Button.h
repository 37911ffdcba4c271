// MyUIDialogWith1Button: the stock popup with a message and one button; the button runs its action,
// if any, and then the popup leaves. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "utility/ui/MyUIPopup.h"

namespace Utility {

class MyUIDialogWith1Button : public MyUIPopup {
 public:
  using MyUIPopup::MyUIPopup;

  void SetContent(const std::string& content);
  void SetButton(const std::string& button, std::function<void()> action);

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void _OnClickButton();

 private:
  tw::engine::Ref<tw::engine::Text> mContent;
  tw::engine::Ref<tw::engine::Button> mButton;
  std::function<void()> mAction;
};

}  // namespace Utility
