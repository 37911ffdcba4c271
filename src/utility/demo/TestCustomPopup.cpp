/*
 * Runs a popup whose buttons open other popups, a panel or a scene through the shared MyUIManager.
 * Init looks up the text and buttons, enter binds the clicks through mListeners, and exit drops
 * those bindings, so a popup shown again does not answer one click twice. The four overrides call
 * their MyUIPopup counterparts first.
 */
#include "utility/demo/TestCustomPopup.h"

#include "utility/ui/MyUIDialogWith1Button.h"
#include "utility/ui/MyUIDialogWith2Buttons.h"
#include "utility/ui/MyUIDialogWithoutButtons.h"
#include "utility/ui/MyUIManager.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

using tw::engine::Button;

void TestCustomPopup::OnUIInit() {
  MyUIPopup::OnUIInit();
  mContent = FindComponent<tw::engine::Text>("Content");
  mMenu = FindComponent<Button>("Menu");
  mDialog0 = FindComponent<Button>("Dialog0");
  mDialog1 = FindComponent<Button>("Dialog1");
  mDialog2 = FindComponent<Button>("Dialog2");
  mSceneWith = FindComponent<Button>("SceneWith");
  mSceneWithout = FindComponent<Button>("SceneWithout");
}

void TestCustomPopup::OnUIEnter() {
  MyUIPopup::OnUIEnter();
  auto self = Self_<TestCustomPopup>();
  mListeners.OnClick(mMenu.get(), self, &TestCustomPopup::_OnClickMenu);
  mListeners.OnClick(mDialog0.get(), self, &TestCustomPopup::_OnClickDialog0);
  mListeners.OnClick(mDialog1.get(), self, &TestCustomPopup::_OnClickDialog1);
  mListeners.OnClick(mDialog2.get(), self, &TestCustomPopup::_OnClickDialog2);
  mListeners.OnClick(mSceneWith.get(), self, &TestCustomPopup::_OnClickSceneWithPanel);
  mListeners.OnClick(mSceneWithout.get(), self, &TestCustomPopup::_OnClickSceneWithoutPanel);
}

void TestCustomPopup::OnUIUpdate(float deltaTime) {
  MyUIPopup::OnUIUpdate(deltaTime);
  ++mCount;
  // Integer division makes the shown number step once per ten updates: counts 1 to 9 show 0, 10
  // shows 1, 25 shows 2. Neither enter nor exit resets the count, so it goes on from its last
  // value when the same popup is shown again.
  SetShownText(mContent.get(), std::to_string(mCount / 10));
}

void TestCustomPopup::OnUIExit() {
  MyUIPopup::OnUIExit();
  mListeners.RemoveAll();
}

void TestCustomPopup::_OnClickDialog0() {
  // The cast yields null both for no popup and for one of another class, and then no content is
  // set.
  if (auto* p = dynamic_cast<MyUIDialogWithoutButtons*>(
          MyUIManager::Instance().ShowPopup(EPopupID::DialogWithoutButtons)))
    p->SetContent("dialog without buttons");
}

void TestCustomPopup::_OnClickDialog1() {
  if (auto* p = dynamic_cast<MyUIDialogWith1Button*>(
          MyUIManager::Instance().ShowPopup(EPopupID::DialogWith1Button))) {
    p->SetContent("dialog with 1 button");
    p->SetButton("Close", nullptr);
  }
}

void TestCustomPopup::_OnClickDialog2() {
  if (auto* p = dynamic_cast<MyUIDialogWith2Buttons*>(
          MyUIManager::Instance().ShowPopup(EPopupID::DialogWith2Buttons))) {
    p->SetContent("dialog with 2 buttons");
    p->SetButtonLeft("Close", nullptr);
    // The callback is handed to another popup, which could run it after this one is gone. The weak
    // pointer neither extends this popup's life nor leaves a dangling `this`; if the lock fails,
    // the click closes nothing from here.
    std::weak_ptr<MyUIBase> weak = weak_from_this();
    p->SetButtonRight("Close All", [weak] {
      if (auto self = std::static_pointer_cast<TestCustomPopup>(weak.lock()))
        self->_OnClickCloseAll();
    });
  }
}

void TestCustomPopup::_OnClickCloseAll() { MyUIManager::Instance().HideAllPopups(false); }

void TestCustomPopup::_OnClickMenu() {
  Hide();
  MyUIManager::Instance().ShowPanel(EPanelID::MainMenuPanel);
}

void TestCustomPopup::_OnClickSceneWithPanel() {
  MyUIManager::Instance().ShowScene(ESceneID::Gameplay, EPanelID::SplashPanel);
}

void TestCustomPopup::_OnClickSceneWithoutPanel() {
  MyUIManager::Instance().ShowScene(ESceneID::Gameplay, EPanelID::Empty);
}

}  // namespace Utility
