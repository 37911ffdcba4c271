// A plain text dialog: a title and a content, both looked up from the custom data's JSON
// object {"title": key, "content": key}. Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class DialogMultiHowTo : public BaseGameDialog {
 public:
  // The close button.
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  engine::Ref<engine::Object> titleText, contentText;
  void OnLoaded(const CustomData& data) override;
};

}  // namespace tw
