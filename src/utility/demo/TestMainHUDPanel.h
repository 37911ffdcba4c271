// TestMainHUDPanel: the demonstration menu scene's HUD: back, custom popup, waiting indicator
// (hidden again after 5 s), toast and menu buttons along the top. Main thread only.
#pragma once

#include <optional>

#include "engine/ui/Button.h"
#include "utility/MyTimer.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestMainHUDPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIUpdate(float deltaTime) override;
  void OnUIExit() override;

  [[nodiscard]] bool HasTimer() const { return mTimer.has_value(); }

 private:
  void OnClickBack();
  void OnClickPopup();
  void OnClickWaitingPopup();
  void OnClickToastNotification();
  void OnClickMenu();

  tw::engine::Ref<tw::engine::Button> mBtnBack, mBtnPopup, mBtnWaitingPopup, mBtnToastNotification,
      mBtnMenu;
  std::optional<MyTimer> mTimer;
};

}  // namespace Utility
