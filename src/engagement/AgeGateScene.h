// The scene "AgeGate": before the main menu is first reached, and whenever the legal texts, the
// country's rules or the player's answers change, it asks for the age, shows the legal disclosure
// and, where the country asks for it, the advertising choice; then it opens the main menu. Its
// dialogs cannot be dismissed: the flow moves on only by an answer. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/BaseGameScene.h"

namespace tw {

class BaseGameDialog;
class DialogConfirmation;

class AgeGateScene : public BaseGameScene {
 public:
  // The dialog templates.
  std::string ageGateTemplate = "DialogAgeGate";
  std::string initialDisclosureTemplate = "DialogInitialDisclosure";
  std::string advertisingConsentTemplate = "DialogAdvertisingConsent";
  std::string areYouSureTemplate = "DialogAreYouSure";
  std::string ccpaConfirmationTemplate = "DialogCCPAConfirmation";

  // The open dialogs; empty once destroyed.
  engine::Ref<BaseGameDialog> dialogAgeGate;
  engine::Ref<DialogConfirmation> dialogNoInternet;
  engine::Ref<BaseGameDialog> dialogInitialDisclosure;
  engine::Ref<BaseGameDialog> dialogAdvertisingConsent;
  engine::Ref<BaseGameDialog> dialogAreYouSure;
  engine::Ref<BaseGameDialog> dialogCCPAConfirmation;

  bool _willShowInternetDialog = false;
  bool _willShowAgeGateDialog = false;
  bool _willShowInitialDisclosure = false;

  void ChooseFirstDialog();
  void PerFrameUpdate();
  engine::Task DisplayAgeGateDialog();
  engine::Task DisplayInitialDisclosure();

  void showAgeGate(const std::string& data);
  void showInitialDisclosure(const std::string& data);
  void showAdvertisingConsent(const std::string& data);
  void showAreYouSure(const std::string& data);
  void showCCPAConfirmation(const std::string& data);
  void showInternetRetryDialog(const std::string& data);
  void OnDialogInternetRetryButton(const std::string& data);

  void OnAgeGateSubmit(const std::string& data);
  void OnInitialDisclosureSubmit(const std::string& data);
  void OnAdvertisingConsentSubmit(const std::string& data);
  void OnAreYouSureSubmit(const std::string& data);
  void OnCCPAConfirmSubmit(const std::string& data);

  void showNewScene(bool isGenericAd);

  void OnBecomeForeground() override { BaseGameScene::OnBecomeForeground(); }
  void OnBecomeBackground() override { BaseGameScene::OnBecomeBackground(); }

 protected:
  void OnEnable() override;
  void Start() override { ChooseFirstDialog(); }
  void OnUpdateDialog() override { PerFrameUpdate(); }

 private:
  // Opens one consent dialog (closing an open one of its kind) that answers to `submit`.
  void Show(engine::Ref<BaseGameDialog>& slot, const std::string& dialogTemplate,
            void (AgeGateScene::*submit)(const std::string&));
  void Accept(bool isGenericAd);
  engine::Task WaitForSceneThenRaise(bool* flag);
  bool left_ = false;
};

}  // namespace tw
