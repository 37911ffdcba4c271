/*
 * Finds the return button once at init, listens to it between enter and exit, and on a click asks
 * the manager for the menu scene together with its menu panel.
 */
#include "utility/demo/TestSplashPanel.h"

#include "utility/ui/MyUIManager.h"

namespace Utility {

void TestSplashPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mBtnMainMenuScene = FindComponent<tw::engine::Button>("MainMenuScene");
}

void TestSplashPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  mListeners.OnClick(mBtnMainMenuScene.get(), Self_<TestSplashPanel>(),
                     &TestSplashPanel::OnMainMenu);
}

void TestSplashPanel::OnUIExit() {
  MyUIPanel::OnUIExit();
  mListeners.RemoveAll();
}

void TestSplashPanel::OnMainMenu() {
  MyUIManager::Instance().ShowScene(ESceneID::MainMenu, EPanelID::MainMenuPanel);
}

}  // namespace Utility
