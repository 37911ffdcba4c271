// The sign-in button of the platform's game services: shows whether the player is signed in
// (signed in before, with a stored backend token that is still good) and signs in or out when
// pressed, by what it shows. Its looks come from the dialog template that hosts it.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw {

class BaseGameDialog;

class GoogleSignIn : public engine::Component {
 public:
  static constexpr const char* kLabelSignedIn = "_SIGN_IN_LOG_OUT";

  engine::Ref<engine::Object> signedObj;  // shown while signed in
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;
  engine::Ref<BaseGameDialog> dialogSettings;  // the hosting dialog, may be none
  std::array<std::string, 2> colorStates;      // sprites: [0] signed out, [1] signed in
  bool isUpdate = false;                       // a refresh is pending

  // The refresh the manager calls back with the outcome of a sign-in or sign-out.
  virtual void UpdateButtonName(bool isSigned);
  virtual void OnButtonClick();
  // What the button shows now.
  [[nodiscard]] bool showsSignedIn() const { return signed_; }

 protected:
  void OnEnable() override;
  void Update() override;
  // The label of the signed-out state.
  [[nodiscard]] virtual const char* SignedOutLabel() const { return "_SIGN_IN_GOOGLE"; }
  // The press once the network is known to be there.
  virtual void SignInOrOut();
  void Refresh();

 private:
  bool signed_ = false;
};

// Its twin for Game Center, which waits five seconds for the platform to answer and then says
// that Game Center is not switched on.
class GameCenterSignIn : public GoogleSignIn {
 public:
  static constexpr double kGameCenterWait = 5.0;

  void UpdateButtonName(bool isSigned) override;
  void checkCallbackFromGameCenter();

 protected:
  void OnEnable() override;
  [[nodiscard]] const char* SignedOutLabel() const override { return "_SIGN_IN_APPLE_ID"; }
  void SignInOrOut() override;
};

// The two-state tab of the simple leaderboard dialog.
class TapButtonController : public engine::Component {
 public:
  engine::Ref<engine::Object> mActiveObj, mInActiveObj;
  bool mIsActive = false;
  std::function<void()> showLeaderboardAction;

  void Init(bool active, std::function<void()> action);
  void OnTapClicked();
  void DeActiveTap();

 private:
  void Show();
};

}  // namespace tw
