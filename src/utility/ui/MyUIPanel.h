// MyUIPanel: a full-screen panel of the screen framework, or its scene's head-up display. Its
// template instance lives under the main canvas ("Canvas/Panels"), a HUD's under the top canvas.
// Entering a panel that is not a HUD records it in the manager's panel history. Main thread only.
#pragma once

#include "utility/ui/MyUIBase.h"

namespace Utility {

class MyUIPanel : public MyUIBase {
 public:
  MyUIPanel(EPanelID id, std::string templateName, bool isInitWhenLoadScene, bool isEnableTouchFX,
            bool isHUD);

  [[nodiscard]] EPanelID ID() const { return mID; }
  [[nodiscard]] bool IsInitWhenLoadScene() const { return mIsInitWhenLoadScene; }
  [[nodiscard]] bool IsEnableTouchFX() const { return mIsEnableTouchFX; }
  [[nodiscard]] bool IsHUD() const { return mIsHUD; }

  void OnUIInit() override;
  void OnUIEnter() override;

 private:
  EPanelID mID;
  bool mIsInitWhenLoadScene;
  bool mIsEnableTouchFX;
  bool mIsHUD;
};

}  // namespace Utility
