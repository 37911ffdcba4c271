// The small dialog that asks for a gamepad key while the remap dialog listens for it. Closing it
// in any way ends the listening. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Text;
}

class DialogButtonRecognition : public BaseGameDialog {
 public:
  static constexpr double kListenDelay = 0.5;

  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtButtonDone;
  TextCallback loadingCancelAction;

  void OnLoaded(const CustomData& data) override;
  void EnableMapping();
  void ShowActiveButton() { SetActiveButton(true); }
  void SetActiveButton(bool status);
  void OnButtonClicked();
  void FinishedLoading(const std::string& data);
};

}  // namespace tw
