// The information page: frequently asked questions, terms of service and privacy policy in the
// in-app web view (each needs a connection), and the credits. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Object;
}

namespace tw {

class DialogInformation : public BaseGameDialog {
 public:
  std::string _dialogCreditTemplate = "DialogCredit";
  engine::Ref<engine::Object> _btnFAQ, _btnTermOfService, _btnPrivacyPolicy, _btnCredits;
  engine::Ref<engine::Object> _btnFps, _btnConsume;  // always hidden
  // "Version 1.0.0": the contact page sends the player here to read it.
  engine::Ref<engine::Object> _txtVersion;

  void OnBtnCreditsClicked();
  void OnBtnFAQClicked(bool retried);
  void OnBtnTermsOfServiceClicked(bool retried);
  void OnBtnPrivacyPolicyPolicyClicked(bool retried);
  void OnFaqButton() { OnBtnFAQClicked(false); }
  void OnTermsButton() { OnBtnTermsOfServiceClicked(false); }
  void OnPrivacyButton() { OnBtnPrivacyPolicyPolicyClicked(false); }
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

 protected:
  void Start() override;

 private:
  // The page in the web view when online; offline the no-internet dialog whose "try again"
  // runs `handler` again.
  void OpenPage(const std::string& url, void (DialogInformation::*handler)(bool));
  void Sound();
};

// The credits, with the team names in the accent colour.
class DialogCredit : public BaseGameDialog {
 public:
  static constexpr const char* kAccent = "#3FA3F8";
  engine::Ref<engine::Object> contentText;

  // The credits text as shown.
  [[nodiscard]] static std::string CreditsText();
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override;

 private:
  void Fill();
};

}  // namespace tw
