// MyUIDialogWithoutButtons: the stock popup with a message that closes when its dimmed background
// is pressed. Main thread only.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "utility/ui/MyUIPopup.h"

namespace Utility {

class MyUIDialogWithoutButtons : public MyUIPopup {
 public:
  using MyUIPopup::MyUIPopup;

  void SetContent(const std::string& content);

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void _OnClickDim();

 private:
  tw::engine::Ref<tw::engine::Text> mContent;
  tw::engine::Ref<tw::engine::Button> mDim;
};

}  // namespace Utility
