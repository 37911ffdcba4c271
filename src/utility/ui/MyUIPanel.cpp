/*
 * Hands the one HUD flag to PlaceInstance to settle where the panel's instance goes, and reads it
 * again on entry to keep HUDs out of the back history.
 */
#include "utility/ui/MyUIPanel.h"

#include "utility/ui/MyUIManager.h"

namespace Utility {

MyUIPanel::MyUIPanel(EPanelID id, std::string templateName, bool isInitWhenLoadScene,
                     bool isEnableTouchFX, bool isHUD)
    : MyUIBase(std::move(templateName)),
      mID(id),
      mIsInitWhenLoadScene(isInitWhenLoadScene),
      mIsEnableTouchFX(isEnableTouchFX),
      mIsHUD(isHUD) {}

void MyUIPanel::OnUIInit() { PlaceInstance(mIsHUD, false); }

void MyUIPanel::OnUIEnter() {
  MyUIBase::OnUIEnter();
  if (!mIsHUD) MyUIManager::Instance().RegisterPanel(this);
}

}  // namespace Utility
