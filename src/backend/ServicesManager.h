// The platform game-services side of the account: the sign-in-required prompt, the check of the
// stored backend token, and the platform sign-in that leads to the backend sign-in. Main thread
// only.
#pragma once

#include <functional>

#include "frame/CindralSingleton.h"

namespace tw {

class ServicesManager : public CindralSingleton<ServicesManager> {
 public:
  using SignInCallback = std::function<void(bool success)>;

  // The two-button prompt that asks the player to sign in; returns at once.
  static void ShowRequiredSignIn();
  // False at once without a stored backend token; otherwise whether it has not expired by the
  // backend's clock.
  static void isAccessTokenValid(SignInCallback callback);
  // Starts the platform sign-in, which reports to `callback`.
  static void SignIn(SignInCallback callback, bool silence);
  // After a platform sign-in: starts the backend sign-in with the platform account.
  static void SelfSignInCallBack(bool success);
};

}  // namespace tw
