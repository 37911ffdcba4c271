// MyUIDialogWith2Buttons: the stock popup with a message and two buttons; each runs its action, if
// any, and then the popup leaves, so an action may open the next popup. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "utility/ui/MyUIPopup.h"

namespace Utility {

class MyUIDialogWith2Buttons : public MyUIPopup {
 public:
  using MyUIPopup::MyUIPopup;

  void SetContent(const std::string& content);
  void SetButtonLeft(const std::string& button, std::function<void()> action);
  void SetButtonRight(const std::string& button, std::function<void()> action);

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void _OnClickLeft();
  void _OnClickRight();

 private:
  tw::engine::Ref<tw::engine::Text> mContent;
  tw::engine::Ref<tw::engine::Button> mButtonLeft;
  tw::engine::Ref<tw::engine::Button> mButtonRight;
  std::function<void()> mActionLeft;
  std::function<void()> mActionRight;
};

}  // namespace Utility
