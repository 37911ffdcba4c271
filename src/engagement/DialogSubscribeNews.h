// The newsletter sign-up: the offer, an address field, two agreements that must both be ticked
// before the address can be sent, a link to the privacy policy, a do-not-show-again tick and an
// error line. It sends nothing itself: a valid address goes to the opener's onSubscribe.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Button;
class InputField;
class Text;
}  // namespace tw::engine

namespace tw {

class DialogSubscribeNews : public BaseGameDialog {
 public:
  engine::Ref<engine::InputField> emailInputField;
  engine::Ref<engine::Object> doNotShowThisAgainCheck;
  engine::Ref<engine::Object> privacyPolicy1AgreementCheck, privacyPolicy2AgreementCheck;
  engine::Ref<engine::Text> txtTitle, txtContent;
  engine::Ref<engine::Text> txtPrivacyPolicy_1, txtPrivacyPolicy_2;
  engine::Ref<engine::Text> txtDisagree;
  engine::Ref<engine::Text> txtError;
  engine::Ref<engine::Text> txtEmailPlaceholder;
  engine::Ref<engine::Button> okButton;
  TextCallback onSubscribe;
  bool isPrivacyPolicy1Checked = false, isPrivacyPolicy2Checked = false;
  bool willHideSubscribeDialog = false;

  // Something before the first "@", and a "." at or after it.
  [[nodiscard]] static bool IsValidEmail(std::string_view address);

  void OnButtonOkClicked();
  void OnButtonShowPrivacyPolicyClicked(const std::string& data);
  void OnCloseAllDialog();
  void OnDoNotShowThisAgainCheckBoxClicked();
  void OnPrivacyPolicy1AgreementCheckBoxClicked();
  void OnPrivacyPolicy2AgreementCheckBoxClicked();
  void OnPrivacyPolicyClicked() { OnButtonShowPrivacyPolicyClicked(""); }
  void OnOpen(const CustomData& data) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void RefreshOkButton();
  // The six texts, and the title in capitals.
  void SetTexts();
  // The error line shows only for a refused address.
  void ShowError(bool shown);
};

}  // namespace tw
