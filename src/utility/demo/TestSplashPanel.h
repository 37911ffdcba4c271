// TestSplashPanel: the one panel of the demonstration's second scene, with a way back to the menu
// scene. Main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestSplashPanel : public MyUIPanel {
 public:
  TestSplashPanel(EPanelID id, std::string templateName, bool isInitWhenLoadScene,
                  bool isEnableTouchFX)
      : MyUIPanel(id, std::move(templateName), isInitWhenLoadScene, isEnableTouchFX, false) {}

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void OnMainMenu();

 private:
  tw::engine::Ref<tw::engine::Button> mBtnMainMenuScene;
};

}  // namespace Utility
