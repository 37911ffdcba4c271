// MyUIPopup: a popup of the screen framework, shown above everything under "CanvasOnTop/Popups".
// Every MyUIManager::ShowPopup makes a new one; popups with one template share its instance.
// Main thread only.
#pragma once

#include "utility/ui/MyUIBase.h"

namespace Utility {

class MyUIPopup : public MyUIBase {
 public:
  MyUIPopup(EPopupID id, std::string templateName);

  [[nodiscard]] EPopupID ID() const { return mID; }
  // The popup leaves during the next popup passes.
  void Hide() { SetState(EBaseState::Exit); }

  void OnUIInit() override;
  void OnUIExit() override;

 private:
  EPopupID mID;
};

}  // namespace Utility
