/*
 * Drives navigation and notices from a row of buttons, through the shared MyUIManager. Clicks are
 * bound on enter and unbound on exit. The waiting popup needs later work, so its click starts
 * mTimer, and OnUIUpdate counts that down and hides the popup.
 */
#include "utility/demo/TestMainHUDPanel.h"

#include "utility/ui/MyUIManager.h"

namespace Utility {

using tw::engine::Button;

void TestMainHUDPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mBtnBack = FindComponent<Button>("Back");
  mBtnPopup = FindComponent<Button>("Popup");
  mBtnWaitingPopup = FindComponent<Button>("WaitingPopup");
  mBtnToastNotification = FindComponent<Button>("ToastNotification");
  mBtnMenu = FindComponent<Button>("Menu");
}

void TestMainHUDPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  auto self = Self_<TestMainHUDPanel>();
  mListeners.OnClick(mBtnBack.get(), self, &TestMainHUDPanel::OnClickBack);
  mListeners.OnClick(mBtnPopup.get(), self, &TestMainHUDPanel::OnClickPopup);
  mListeners.OnClick(mBtnWaitingPopup.get(), self, &TestMainHUDPanel::OnClickWaitingPopup);
  mListeners.OnClick(mBtnToastNotification.get(), self,
                     &TestMainHUDPanel::OnClickToastNotification);
  mListeners.OnClick(mBtnMenu.get(), self, &TestMainHUDPanel::OnClickMenu);
}

void TestMainHUDPanel::OnUIUpdate(float deltaTime) {
  MyUIPanel::OnUIUpdate(deltaTime);
  // An empty mTimer means no hide is pending.
  if (!mTimer) return;
  mTimer->Update(deltaTime);
  if (mTimer->IsJustDone()) {
    // Clearing the timer ends the countdown, so the popup is hidden once per wait and later
    // updates return early.
    mTimer.reset();
    MyUIManager::Instance().HideWaitingPopup();
  }
}

void TestMainHUDPanel::OnUIExit() {
  MyUIPanel::OnUIExit();
  mListeners.RemoveAll();
}

void TestMainHUDPanel::OnClickBack() {
  MyUIManager& manager = MyUIManager::Instance();
  // With no previous panel the click does nothing.
  if (MyUIPanel* previous = manager.GetPreviousPanel()) manager.ShowPanel(previous->ID());
}

void TestMainHUDPanel::OnClickPopup() { MyUIManager::Instance().ShowPopup(EPopupID::CustomPopup); }

void TestMainHUDPanel::OnClickWaitingPopup() {
  MyUIManager::Instance().ShowWaitingPopup(EWaitingPopupID::Circle);
  // Replaces a timer already running, so a second click at 3 s moves the hide to 8 s after the
  // first click.
  mTimer.emplace(5.f);
}

void TestMainHUDPanel::OnClickToastNotification() {
  MyUIManager::Instance().ShowToastNotification("toast", EToastDuration::Short);
}

void TestMainHUDPanel::OnClickMenu() { MyUIManager::Instance().ShowPanel(EPanelID::MainMenuPanel); }

}  // namespace Utility
