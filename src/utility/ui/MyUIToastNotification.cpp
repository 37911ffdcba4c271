/*
 * Runs one toast from request to fade-out. Toast binds the animator and label on first use, shows
 * the text and starts a timer; Update advances that timer and hides the toast when it ends. The
 * optional timer doubles as the "toast is counting" flag that Update and RemainingTime test.
 */
#include "utility/ui/MyUIToastNotification.h"

#include "engine/ui/Image.h"
#include "frame/CindralDebug.h"
#include "utility/MyUtilities.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

using tw::engine::Object;

void MyUIToastNotification::Toast(const std::string& content, float duration) {
  if (!mRoot) return;
  _Init();
  _Show(content, duration);
}

void MyUIToastNotification::_Init() {
  Object* root = mRoot.get();
  if (!root || (mAnimator && mText)) return;
  mAnimator = root->Get<tw::engine::Animator>();
  if (!mAnimator) mAnimator = &root->Add<tw::engine::Animator>();
  // A "Text" object is preferred, then a label on the root itself; failing both, one is added to
  // the root, so mText ends up bound.
  Object* text = MyUtilities::FindObject(root, "Text");
  tw::engine::Text* label = text ? text->Get<tw::engine::Text>() : nullptr;
  if (!label) label = root->Get<tw::engine::Text>();
  if (!label) label = &root->Add<tw::engine::Text>();
  mText = label;
}

void MyUIToastNotification::_Show(const std::string& content, float duration) {
  const bool hasController = mAnimator && mAnimator->HasState("FadeIn");
  if (!hasController)
    tw::CindralDebug::Log("[MyUIManager] Toast() - could not find animation \"FadeIn\"");
  mRoot->SetActive(true);
  if (mAnimator) mAnimator->Play("FadeIn");
  SetShownText(mText.get(), content);
  // emplace replaces a timer still running, so a second toast gets its full duration.
  mTimer.emplace(duration);
}

void MyUIToastNotification::Update(float dt) {
  if (!mRoot || !mTimer) return;
  mTimer->Update(dt);
  if (mTimer->IsJustDone()) _Hide();
}

void MyUIToastNotification::_Hide() {
  const bool hasController = mAnimator && mAnimator->HasState("FadeOut");
  if (!hasController) {
    tw::CindralDebug::Log("[MyUIManager] Update() - could not find animation \"FadeOut\"");
    // With no fade to play, the root is switched off at once; otherwise it stays active so that
    // the fade can be seen.
    if (Object* root = mRoot.get()) root->SetActive(false);
  }
  if (mAnimator) mAnimator->Play("FadeOut");
  // Dropping the timer makes Update idle and RemainingTime empty until the next toast.
  mTimer.reset();
}

std::optional<float> MyUIToastNotification::RemainingTime() const {
  if (!mTimer) return std::nullopt;
  // A target of 2 at 0.25 done leaves 2 * 0.75 = 1.5.
  return mTimer->GetTargetTime() * (1 - mTimer->GetPercent());
}

void MyUIToastNotification::FakeStructure() {
  Object* root = mRoot.get();
  if (!root) return;
  // An animator added here gets no states, so a toast then ends by the switch-off in _Hide.
  if (!root->Get<tw::engine::Animator>()) root->Add<tw::engine::Animator>();
  Object& bg = root->AddChild("BG");
  bg.rect().Anchor({0.5f, 0.2f}, {520, 72});
  bg.Add<tw::engine::Image>().SetColor({20, 24, 32, 220});
  Object& text = bg.AddChild("Text");
  text.rect().Fill();
  text.Add<tw::engine::Text>();
}

}  // namespace Utility
