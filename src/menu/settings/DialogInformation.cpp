/*
 * Opens the help and legal pages in the web view and fills in the credits. Each page handler reads
 * its link from the web view manager and passes that link and itself to OpenPage, which either
 * shows the page or offers a retry that calls the same handler again. The credits dialog composes
 * its text on enable and again at the start, so that whichever call finds the text object fills
 * it.
 */
#include "menu/settings/DialogInformation.h"

#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/AppInfo.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "menu/settings/OfflineRetry.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void DialogInformation::Start() {
  BaseGameDialog::Start();
  if (auto* fps = _btnFps.get()) fps->SetActive(false);
  if (auto* consume = _btnConsume.get()) consume->SetActive(false);
  if (auto* version = _txtVersion.get())
    engine::SetLabelText(*version, Utility::MyLocalizationManager::LoadKey("_SETTINGS_VERSION") +
                                       " " + AppInfo::Version());
}

void DialogInformation::Sound() {
  auto* gm = GameManager::instance();
  if (gm && gm->SOUND_ENABLE()) PlaySfx(SFX_ID::OPEN);
}

void DialogInformation::OpenPage(const std::string& url, void (DialogInformation::*handler)(bool)) {
  if (NetworkManager::IsConnect()) {
    // Online but without a web view manager or a link, nothing is shown and no retry is offered.
    if (auto* web = WebviewManager::instance(); web && !url.empty()) web->Show(url);
    return;
  }
  OfferConnectionRetry(engine::Bind(this, handler));
}

void DialogInformation::OnBtnCreditsClicked() {
  (void)GameManager::OpenDialog(_dialogCreditTemplate);
  Sound();
}

// The flag is ignored, as a first press and a retry take the same path. The link is read afresh
// each time, so a retry does not reuse an empty one.
void DialogInformation::OnBtnFAQClicked(bool) {
  auto* web = WebviewManager::instance();
  OpenPage(web ? web->LinkFAQ() : std::string(), &DialogInformation::OnBtnFAQClicked);
  Sound();
}

void DialogInformation::OnBtnTermsOfServiceClicked(bool) {
  auto* web = WebviewManager::instance();
  OpenPage(web ? web->LinkTermsOfService() : std::string(),
           &DialogInformation::OnBtnTermsOfServiceClicked);
  Sound();
}

void DialogInformation::OnBtnPrivacyPolicyPolicyClicked(bool) {
  auto* web = WebviewManager::instance();
  OpenPage(web ? web->LinkPrivacyPolicy() : std::string(),
           &DialogInformation::OnBtnPrivacyPolicyPolicyClicked);
  Sound();
}

// --- credits

std::string DialogCredit::CreditsText() {
  using L = Utility::MyLocalizationManager;
  auto accent = [](const char* key) {
    return std::string("<color=") + kAccent + ">" + L::LoadKey(key) + "</color>";
  };
  // The order of the names matters: publisher, developer, team and QA are arguments 0 to 3 of the
  // localized credits format.
  return FormatComposite(L::GetCredits(),
                         {accent("_CREDITS_PUBLISHER"), accent("_CREDITS_DEVELOPER"),
                          accent("_CREDITS_TAVOLY_TEAM"), accent("_CREDITS_MRK_QA")});
}

// Replaces the whole text, so running it twice does no harm. Without the content object or a text
// in it, the call does nothing.
void DialogCredit::Fill() {
  engine::Object* content = contentText.get();
  auto* text = content ? content->GetInChildren<engine::Text>(true) : nullptr;
  if (!text) return;
  // The text carries its own colour tags, and no key to read again.
  if (auto* localized = content->GetInChildren<engine::LocalizedText>(true))
    localized->SetEnabled(false);
  text->SetText(CreditsText());
}

void DialogCredit::Start() {
  BaseGameDialog::Start();
  Fill();
}

void DialogCredit::OnEnable() {
  BaseGameDialog::OnEnable();
  Fill();
}

}  // namespace tw
