/*
 * Turns five buttons into a menu, each opening one panel through MyUIManager. The buttons are
 * looked up on init, labelled and bound on enter, and unbound on exit. The timer button gets three
 * extra pointer handlers that log, beside the click that opens its panel.
 */
#include "utility/demo/TestMainMenuPanel.h"

#include "platform/Log.h"
#include "utility/ui/MyUIManager.h"

namespace Utility {

namespace {
void Print(const char* line) { tw::platform::Log(tw::platform::LogLevel::Info, "MyUI", line); }
}  // namespace

void TestMainMenuPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mBtnTimer = FindComponent<MyUIButton>("Timer");
  mBtnMacro = FindComponent<MyUIButton>("Macro");
  mBtnLocalization = FindComponent<MyUIButton>("Localization");
  mBtnPool = FindComponent<MyUIButton>("Pool");
  mBtnDraw = FindComponent<MyUIButton>("Draw");
}

void TestMainMenuPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  // The label is the object's own name rather than a localized string; a button that was not found
  // is skipped.
  for (MyUIButton* b :
       {mBtnTimer.get(), mBtnMacro.get(), mBtnLocalization.get(), mBtnPool.get(), mBtnDraw.get()})
    if (b) b->SetText(b->object().name());
  if (MyUIButton* timer = mBtnTimer.get()) {
    // Add returns a number that Remove needs later, so all three are kept for the clean-up below.
    const int down = timer->OnEventPointerDown().Add([](auto&) { Print("down"); });
    const int press = timer->OnEventPointerPress().Add([](auto&) { Print("press"); });
    const int up = timer->OnEventPointerUp().Add([](auto&) { Print("up"); });
    // Puts the removal of these handlers in mListeners beside the click bindings. Without a
    // removal, each new visit would add another set and log every event several times.
    mListeners.Keep(timer, [b = tw::engine::Ref<MyUIButton>(timer), down, press, up] {
      b->OnEventPointerDown().Remove(down);
      b->OnEventPointerPress().Remove(press);
      b->OnEventPointerUp().Remove(up);
    });
  }
  auto self = Self_<TestMainMenuPanel>();
  mListeners.OnClick<TestMainMenuPanel>(mBtnTimer.get(), self, &TestMainMenuPanel::OnClickTimer);
  mListeners.OnClick<TestMainMenuPanel>(mBtnMacro.get(), self, &TestMainMenuPanel::OnClickMacro);
  mListeners.OnClick<TestMainMenuPanel>(mBtnLocalization.get(), self,
                                        &TestMainMenuPanel::OnClickLocalization);
  mListeners.OnClick<TestMainMenuPanel>(mBtnPool.get(), self, &TestMainMenuPanel::OnClickPool);
  mListeners.OnClick<TestMainMenuPanel>(mBtnDraw.get(), self, &TestMainMenuPanel::OnClickDraw);
}

void TestMainMenuPanel::OnUIExit() {
  MyUIPanel::OnUIExit();
  mListeners.RemoveAll();
}

void TestMainMenuPanel::OnClickTimer() {
  // Logged like the pointer events, so the log shows where the click falls among down, press and
  // up.
  Print("click");
  MyUIManager::Instance().ShowPanel(EPanelID::TimerPanel);
}
void TestMainMenuPanel::OnClickMacro() { MyUIManager::Instance().ShowPanel(EPanelID::MacroPanel); }
void TestMainMenuPanel::OnClickLocalization() {
  MyUIManager::Instance().ShowPanel(EPanelID::LocalizationPanel);
}
void TestMainMenuPanel::OnClickPool() { MyUIManager::Instance().ShowPanel(EPanelID::PoolPanel); }
void TestMainMenuPanel::OnClickDraw() { MyUIManager::Instance().ShowPanel(EPanelID::DrawPanel); }

}  // namespace Utility
