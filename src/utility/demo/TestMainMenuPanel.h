// TestMainMenuPanel: the demonstration's menu: one library button per utility panel; the timer
// button also logs its pointer down, held and up events. Main thread only.
#pragma once

#include "utility/ui/MyUIButton.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestMainMenuPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

 private:
  void OnClickTimer();
  void OnClickMacro();
  void OnClickLocalization();
  void OnClickPool();
  void OnClickDraw();

  tw::engine::Ref<MyUIButton> mBtnTimer, mBtnMacro, mBtnLocalization, mBtnPool, mBtnDraw;
};

}  // namespace Utility
