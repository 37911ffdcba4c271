/*
 * Takes the key from the text control once, before Localize overwrites it with the translation;
 * later enables skip that step, so a key given to SetKey while disabled survives.
 */
#include "utility/MyLocalization.h"

#include "engine/core/Object.h"
#include "utility/MyLocalizationManager.h"

namespace Utility {

void MyLocalization::Start() { MyLocalizationManager::Register(this); }

void MyLocalization::OnEnable() {
  if (!keyTaken_) {
    keyTaken_ = true;
    mText = object().Get<tw::engine::Text>();
    if (mText) mKey = mText->text();
  }
  Localize();
}

void MyLocalization::OnDisable() {
  if (mText) mText->SetText(mKey);
}

void MyLocalization::Localize() {
  if (mText) mText->SetText(mPrefix + MyLocalizationManager::LoadKey(mKey) + mSuffix);
}

}  // namespace Utility
