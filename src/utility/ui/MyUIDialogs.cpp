// The three stock popups: they share their shape, so they share one source.
#include "utility/ui/MyUIDialogWith1Button.h"
#include "utility/ui/MyUIDialogWith2Buttons.h"
#include "utility/ui/MyUIDialogWithoutButtons.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

using tw::engine::Button;
using tw::engine::Text;

// --- without buttons

void MyUIDialogWithoutButtons::SetContent(const std::string& content) {
  // The text object is found at init, which ShowPopup runs before it returns, so a caller can set
  // the content at once, ahead of the enter step.
  SetShownText(mContent.get(), content);
}

void MyUIDialogWithoutButtons::OnUIInit() {
  MyUIPopup::OnUIInit();
  mContent = FindComponent<Text>("Content");
  mDim = FindComponent<Button>("Dim");
}

void MyUIDialogWithoutButtons::OnUIEnter() {
  MyUIPopup::OnUIEnter();
  // Added on enter and removed on exit, so presses while the popup is leaving or gone do nothing.
  mListeners.OnClick(mDim.get(), Self_<MyUIDialogWithoutButtons>(),
                     &MyUIDialogWithoutButtons::_OnClickDim);
}

void MyUIDialogWithoutButtons::OnUIExit() {
  MyUIPopup::OnUIExit();
  mListeners.RemoveAll();
}

void MyUIDialogWithoutButtons::_OnClickDim() { Hide(); }

// --- one button

void MyUIDialogWith1Button::SetContent(const std::string& content) {
  SetShownText(mContent.get(), content);
}

void MyUIDialogWith1Button::SetButton(const std::string& button, std::function<void()> action) {
  // The label is looked up through the button's first child, and without a button a null object is
  // passed on. The action is stored either way.
  SetShownText(FirstChildLabel(mButton ? &mButton->object() : nullptr), button);
  // Replaces any earlier action. An empty function is allowed, since the click handler tests it
  // first.
  mAction = std::move(action);
}

void MyUIDialogWith1Button::OnUIInit() {
  MyUIPopup::OnUIInit();
  mContent = FindComponent<Text>("Content");
  mButton = FindComponent<Button>("Button");
}

void MyUIDialogWith1Button::OnUIEnter() {
  MyUIPopup::OnUIEnter();
  mListeners.OnClick(mButton.get(), Self_<MyUIDialogWith1Button>(),
                     &MyUIDialogWith1Button::_OnClickButton);
}

void MyUIDialogWith1Button::OnUIExit() {
  MyUIPopup::OnUIExit();
  mListeners.RemoveAll();
}

void MyUIDialogWith1Button::_OnClickButton() {
  // The action runs while the popup is still open; hiding comes afterwards.
  if (mAction) mAction();
  Hide();
}

// --- two buttons

void MyUIDialogWith2Buttons::SetContent(const std::string& content) {
  SetShownText(mContent.get(), content);
}

void MyUIDialogWith2Buttons::SetButtonLeft(const std::string& button,
                                           std::function<void()> action) {
  SetShownText(FirstChildLabel(mButtonLeft ? &mButtonLeft->object() : nullptr), button);
  // Each side keeps its own action, so setting one leaves the other as it was.
  mActionLeft = std::move(action);
}

void MyUIDialogWith2Buttons::SetButtonRight(const std::string& button,
                                            std::function<void()> action) {
  SetShownText(FirstChildLabel(mButtonRight ? &mButtonRight->object() : nullptr), button);
  mActionRight = std::move(action);
}

void MyUIDialogWith2Buttons::OnUIInit() {
  MyUIPopup::OnUIInit();
  mContent = FindComponent<Text>("Content");
  mButtonLeft = FindComponent<Button>("ButtonLeft");
  mButtonRight = FindComponent<Button>("ButtonRight");
}

void MyUIDialogWith2Buttons::OnUIEnter() {
  MyUIPopup::OnUIEnter();
  // One shared pointer serves both calls. The listeners keep it weakly, so they do not hold the
  // popup alive in a cycle.
  auto self = Self_<MyUIDialogWith2Buttons>();
  mListeners.OnClick(mButtonLeft.get(), self, &MyUIDialogWith2Buttons::_OnClickLeft);
  mListeners.OnClick(mButtonRight.get(), self, &MyUIDialogWith2Buttons::_OnClickRight);
}

void MyUIDialogWith2Buttons::OnUIExit() {
  MyUIPopup::OnUIExit();
  // Takes off both clicks at once, since they share one listener list.
  mListeners.RemoveAll();
}

void MyUIDialogWith2Buttons::_OnClickLeft() {
  // The action may drop this popup from the list; it stays alive until the call returns.
  auto keep = shared_from_this();
  if (mActionLeft) mActionLeft();
  Hide();
}

void MyUIDialogWith2Buttons::_OnClickRight() {
  // Holds the popup as on the left side: an action that shows a popup with the same ID erases this
  // one from the manager's list.
  auto keep = shared_from_this();
  if (mActionRight) mActionRight();
  Hide();
}

}  // namespace Utility
