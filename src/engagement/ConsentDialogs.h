// The dialogs of the consent flow: age entry, legal disclosure, interest-based advertising
// consent, the generic-or-interest-based choice and the US state-law confirmation; and three that
// nothing in the app opens (a legal prompt with its more-information page, and a consent
// withdrawal). Each hands its answer back through `closeAction`, after closing itself. Their texts
// come from keys built from the player's age type and the country type. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "frame/BaseGameDialog.h"
#include "frame/GameConfigs.h"

namespace tw::engine {
class Button;
class Image;
class Toggle;
}  // namespace tw::engine

namespace tw {

// Key suffixes: the age type, and the country type of the disclosure's family and of the
// advertising family ("_COPPA" there stands for the state-law countries, "_ROW" for the rest).
[[nodiscard]] std::string AgeSuffix(GameConfigs::TYPE_AGE age);
[[nodiscard]] std::string DisclosureCountrySuffix(GameConfigs::TYPE_COUNTRY_INDEX country);
[[nodiscard]] std::string AdvertisingCountrySuffix(GameConfigs::TYPE_COUNTRY_INDEX country);

// The common shape: answers close the dialog first, then run `closeAction` with the answer.
class ConsentDialog : public BaseGameDialog {
 public:
  // The text of `key` in the player's language.
  [[nodiscard]] static std::string Localized(const std::string& key);

 protected:
  // What a dialog does each time it is switched on. Templates build their dialog switched on,
  // before its fields point at the texts, so it runs again at the start.
  virtual void FillOnEnable() {}
  void OnEnable() override { FillOnEnable(); }
  void Start() override { FillOnEnable(); }
  void Answer(const std::string& result);
  // Puts the translation of `key` into `label`'s texts, when the template has that label.
  static void SetKeyText(engine::Object* label, const std::string& key);
  // For the link buttons: the web view when online, else the no-internet dialog whose
  // "try again" runs `retry`.
  void OpenLink(const std::string& url, const std::function<void()>& retry);
};

class DialogAgeGate : public ConsentDialog {
 public:
  engine::Ref<engine::Object> ageInput;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Image> okButtonImage;
  engine::Ref<engine::Button> deleteButton;
  engine::Ref<engine::Image> deleteButtonImage;

  void AddValueToInputField(int digit);
  void ClearValueFromInputField();
  void SubmitAge();
  [[nodiscard]] const std::string& entry() const { return entry_; }

 protected:
  void FillOnEnable() override;
  void OnUpdateDialog() override;

 private:
  void ShowEntry();
  std::string entry_;
};

class DialogInitialDisclosure : public ConsentDialog {
 public:
  struct ButtonProfile {
    engine::Vec2 buttonPPPosition, buttonPPSize, buttonTOUPosition, buttonTOUSize,
        buttonMoreInfoPosition, buttonMoreInfoSize;
  };
  engine::Ref<engine::Object> content;
  engine::Ref<engine::Object> mTxtURL;

  [[nodiscard]] static std::string BodyKey();
  void OnTermsClicked();
  void OnPrivacyClicked();
  void OnMoreInfoClicked() {}
  void OnOkClicked() { Answer(""); }

 protected:
  void FillOnEnable() override;
};

class DialogAdvertisingConsent : public ConsentDialog {
 public:
  // What the body says where the game's name goes.
  static constexpr const char* kGameTitlePlaceholder = "[GAMETITLE]";
  engine::Ref<engine::Object> content, titleText, btnNoText, BtnYesText;
  engine::Ref<engine::Button> noButton, yesButton;

  [[nodiscard]] static std::string TitleKey();
  [[nodiscard]] static std::string BodyKey();
  void OnNoClicked() { Answer(BUTTON_ACTION_NEGATIVE); }
  void OnYesClicked() { Answer(BUTTON_ACTION_POSITIVE_DEFAULT); }

 protected:
  void FillOnEnable() override;
};

class DialogAreYouSure : public ConsentDialog {
 public:
  engine::Ref<engine::Object> content, titleText;
  engine::Ref<engine::Button> cancelButton, submitButton;
  engine::Ref<engine::Toggle> toggleGeneric, toggleInterestBased;
  bool isFirst = true;

  void OnBackClicked() { Answer(BUTTON_ACTION_NEGATIVE); }
  void OnSubmitClicked();
  // Either toggle: the two form one choice.
  void OnGenericChanged(bool on);
  void OnInterestBasedChanged(bool on);

 protected:
  void FillOnEnable() override;
};

class DialogCCPAConfirmation : public ConsentDialog {
 public:
  engine::Ref<engine::Object> content, titleText, subTitleText, btnNoText, BtnYesText;
  engine::Ref<engine::Button> noButton, yesButton;

  void OnNoClicked() { Answer(BUTTON_ACTION_NEGATIVE); }
  void OnYesClicked() { Answer(BUTTON_ACTION_POSITIVE_DEFAULT); }

 protected:
  void FillOnEnable() override;
};

class DialogGDPRMoreInfo : public ConsentDialog {
 public:
  struct ButtonProfile {
    engine::Vec2 buttonPPPosition, buttonPPSize;
  };
  engine::Ref<engine::Object> content;
  engine::Ref<engine::Object> hyperLinkPrivacyPolicy;
  std::array<ButtonProfile, 1> android_seniorButtonProfiles{};
  std::array<ButtonProfile, 1> iOS_seniorButtonProfiles{};

  void OnPrivacyClicked();
  void OnOkClicked() { OnCloseClicked(std::string()); }

 protected:
  void FillOnEnable() override;
};

class DialogGDPRLegalPrompt : public ConsentDialog {
 public:
  using ButtonProfile = DialogInitialDisclosure::ButtonProfile;
  engine::Ref<engine::Object> content;
  engine::Ref<engine::Object> buttonMoreInfo, hyperLinkMoreInfo, hyperLinkPP, hyperLinkTOU;
  std::array<ButtonProfile, 1> seniorButtonProfiles{};
  std::array<ButtonProfile, 1> underAgeButtonProfiles{};
  bool buttonPositionLoaded = false;

  void OnTermsClicked();
  void OnPrivacyClicked();
  void OnMoreInfoClicked();
  void OnOkClicked();

 protected:
  void FillOnEnable() override;
};

class DialogWithdrawConsent : public ConsentDialog {
 public:
  engine::Ref<engine::Object> _content;

  void OnYesClicked();
  void OnNoClicked() { OnCloseClicked(std::string()); }

 protected:
  void FillOnEnable() override;
};

}  // namespace tw
