#include "backend/ServicesManager.h"

#include "backend/CindralSDK.h"
#include "frame/GameManager.h"
#include "platform/Log.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

void ServicesManager::ShowRequiredSignIn() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  auto signIn = [](const std::string&) { SignIn(&ServicesManager::SelfSignInCallBack, false); };
  (void)gm->CreateYesNoDialog(CustomData{}, Key("_DIALOG_TITLE_SIGN_IN_REQUIRED"),
                              Key("_DIALOG_CONTENT_SIGN_IN_REQUIRED_ANDROID"),
                              Key("_DIALOG_BUTTON_SIGN_IN"), Key("_DIALOG_BUTTON_CANCEL"), signIn,
                              nullptr, true, true, nullptr);
}

void ServicesManager::isAccessTokenValid(SignInCallback callback) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) {
    if (callback) callback(false);
    return;
  }
  (void)sdk->isAccessTokenValid(std::move(callback));
}

void ServicesManager::SignIn(SignInCallback callback, bool) {
  // This build has no platform game services to sign in with yet.
  platform::Log(platform::LogLevel::Warning, "ServicesManager",
                "no platform game services to sign in with");
  if (callback) callback(false);
}

void ServicesManager::SelfSignInCallBack(bool) {}

}  // namespace tw
