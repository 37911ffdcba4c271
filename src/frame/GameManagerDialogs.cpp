// The dialog factory of GameManager.
#include <nlohmann/json.hpp>

#include "engagement/DialogSubscribeNews.h"
#include "engine/core/Runtime.h"
#include "frame/AppInfo.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "platform/Log.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using Utility::MyLocalizationManager;

namespace {
std::string Text(std::string_view key) { return MyLocalizationManager::LoadKey(key); }
}  // namespace

// The common path of the typed factory methods: find the opener, open the template, check the
// dialog's type. Each failure is logged and returns null, so callers only test for null before
// filling in texts and callbacks. The template is defined in this source file, so code that
// instantiates it belongs here.
template <class T>
T* GameManager::Open(std::string_view templateName, const CustomData& customData) {
  // Searches the scene when no opener is cached, unlike CreateSubscribeDialog, which uses only the
  // cached one.
  DialogOpener* opener = DIALOG_OPENER();
  if (!opener) {
    platform::Log(platform::LogLevel::Warning, "Dialog", "Dialog Opener is null");
    return nullptr;
  }
  BaseGameDialog* dialog = opener->OpenDialog(templateName, customData);
  // Casting a null dialog also gives null, so the checks below look at the dialog first to tell
  // "nothing opened" from "opened, but of another type".
  auto* typed = dynamic_cast<T*>(dialog);
  if (!dialog)
    platform::Log(platform::LogLevel::Warning, "Dialog", "Dialog is null");
  else if (!typed)
    platform::Log(platform::LogLevel::Error, "Dialog",
                  std::string(templateName) + " does not build the dialog it is named for");
  return typed;
}

// The overload with a title and a chosen text alignment. As in the other factory methods, a
// callback is assigned only when one is given, so an empty one doesn't overwrite what the dialog
// already holds.
DialogConfirmation* GameManager::CreateConfirmationDialog(const CustomData& customData,
                                                          const std::string& title,
                                                          const std::string& content,
                                                          TextCallback confirmAction,
                                                          TextAnchor contentAnchor) {
  auto* d = Open<DialogConfirmation>(mConfirmDialog, customData);
  if (!d) return nullptr;
  d->SetTexts(title, content);
  d->setAlignLeft(contentAnchor);
  if (confirmAction) d->confirmAction = std::move(confirmAction);
  return d;
}

// The overload without a title: the title text is emptied, and showHeader decides separately
// whether the header area is visible.
DialogConfirmation* GameManager::CreateConfirmationDialog(const CustomData& customData,
                                                          const std::string& content,
                                                          bool showHeader,
                                                          TextCallback confirmAction) {
  auto* d = Open<DialogConfirmation>(mConfirmDialog, customData);
  if (!d) return nullptr;
  d->SetTexts("", content);
  d->SetHeaderVisibility(showHeader);
  if (confirmAction) d->confirmAction = std::move(confirmAction);
  return d;
}

DialogConfirmation* GameManager::CreateConfirmationDialogWithCloseButton(
    const CustomData& customData, const std::string& title, const std::string& content,
    TextCallback confirmAction, TextCallback closeAction) {
  auto* d = Open<DialogConfirmation>(mConfirmDialog, customData);
  if (!d) return nullptr;
  d->SetTexts(title, content);
  // The close button is switched on explicitly here; the other confirmation methods leave it as
  // the template has it.
  d->ActiveCloseButton(true);
  if (confirmAction) d->confirmAction = std::move(confirmAction);
  if (closeAction) d->closeAction = std::move(closeAction);
  return d;
}

// The one-button form, with a single "try again" action. The overload with two callbacks builds a
// two-button dialog that can also be cancelled.
DialogConfirmation* GameManager::CreateNoInternetDialog(TextCallback confirmAction) {
  auto* d = Open<DialogConfirmation>(mConfirmDialog, std::string());
  if (!d) return nullptr;
  d->SetTexts(Text("_DIALOG_TITLE_NO_INTERNET"), Text("_DIALOG_CONTENT_NO_INTERNET"));
  d->SetButtonText(Text("_DIALOG_BUTTON_TRY_AGAIN"));
  if (confirmAction) d->confirmAction = std::move(confirmAction);
  return d;
}

Dialog2Buttons* GameManager::CreateYesNoDialog(
    const CustomData& customData, const std::string& title, const std::string& content,
    const std::string& PositiveButtonName, const std::string& NegativeButtonName,
    TextCallback onPositiveButtonClicked, TextCallback onNegativeButtonClicked,
    bool showCloseButton, bool closeWithEscape, TextCallback onCloseButtonClicked) {
  // The custom data has two uses: the exact text "usedialog2options" selects the other template,
  // and the same data is still passed on to the dialog. Both templates must build a
  // Dialog2Buttons, or Open returns null. The reference binds to one of the two name members, so
  // no string is copied.
  const std::string& templateName =
      Equals(customData, "usedialog2options") ? templateDialog2Options : m2ButtonsDialog;
  auto* d = Open<Dialog2Buttons>(templateName, customData);
  if (!d) return nullptr;
  d->SetTexts(title, content, PositiveButtonName, NegativeButtonName);
  // This governs only the physical back button; the close button on the dialog is controlled
  // separately by the next call, so either can be enabled without the other.
  d->SetCanBeClosedByPhysicalBackBtn(closeWithEscape);
  d->ActiveCloseButton(showCloseButton);
  if (onPositiveButtonClicked) d->positiveAction = std::move(onPositiveButtonClicked);
  if (onNegativeButtonClicked) d->negativeAction = std::move(onNegativeButtonClicked);
  if (onCloseButtonClicked) d->closeAction = std::move(onCloseButtonClicked);
  return d;
}

// Shared by both two-button no-internet dialogs, which differ only in title and content. The
// button labels are fixed to "try again" and "cancel", and the close button is always shown.
Dialog2Buttons* GameManager::OpenNoInternetTwoButtons(const CustomData& customData,
                                                      const std::string& title,
                                                      const std::string& content,
                                                      TextCallback onPositiveButtonClicked,
                                                      TextCallback onNegativeButtonClicked,
                                                      bool closeWithEscape) {
  auto* d = Open<Dialog2Buttons>(m2ButtonsDialog, customData);
  if (!d) return nullptr;
  d->SetTexts(title, content, Text("_DIALOG_BUTTON_TRY_AGAIN"), Text("_DIALOG_BUTTON_CANCEL"));
  d->SetCanBeClosedByPhysicalBackBtn(closeWithEscape);
  d->ActiveCloseButton(true);
  if (onPositiveButtonClicked) d->positiveAction = std::move(onPositiveButtonClicked);
  if (onNegativeButtonClicked) {
    // Cancelling and closing run the same callback. It is copied first and moved second; the other
    // way round, the copy would be taken from a callback already moved away.
    d->negativeAction = onNegativeButtonClicked;
    d->closeAction = std::move(onNegativeButtonClicked);
  }
  return d;
}

Dialog2Buttons* GameManager::CreateNoInternetDialog(const CustomData& customData,
                                                    TextCallback onPositiveButtonClicked,
                                                    TextCallback onNegativeButtonClicked,
                                                    bool closeWithEscape) {
  return OpenNoInternetTwoButtons(
      customData, Text("_DIALOG_TITLE_NO_INTERNET"), Text("_DIALOG_CONTENT_NO_INTERNET"),
      std::move(onPositiveButtonClicked), std::move(onNegativeButtonClicked), closeWithEscape);
}

Dialog2Buttons* GameManager::CreateNoInternetSignInRequiredDialog(
    TextCallback onPositiveButtonClicked, TextCallback onNegativeButtonClicked,
    const CustomData& customData, bool closeWithEscape) {
  // The custom data picks the explanation: "SignInFB" and "OnlyInternetRequired" have their own
  // texts, and anything else, including no data, keeps this default.
  const char* content = "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_ANDROID";
  if (Equals(customData, "SignInFB"))
    content = "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_FB";
  else if (Equals(customData, "OnlyInternetRequired"))
    content = "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_IOS";
  // Despite the word CONTENT in its name, this key supplies the title; the text chosen above is
  // the body.
  return OpenNoInternetTwoButtons(customData, Text("_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED"),
                                  Text(content), std::move(onPositiveButtonClicked),
                                  std::move(onNegativeButtonClicked), closeWithEscape);
}

// The new dialog is returned but not stored in mLoadingDialog. A caller that wants
// CreateEnableGameCenterDialog to finish it must store it there.
DialogLoading* GameManager::CreateLoadingDialog(const CustomData& customData,
                                                const std::string& title,
                                                TextCallback onCancelAction) {
  auto* d = Open<DialogLoading>(mLoadingWaitingDialog, customData);
  if (!d) return nullptr;
  d->SetTitle(title);
  // The back button is disabled so that the player can't dismiss the dialog with it while the work
  // is still going on.
  d->SetCanBeClosedByPhysicalBackBtn(false);
  if (onCancelAction) d->loadingCancelAction = std::move(onCancelAction);
  return d;
}

DialogSubscribeNews* GameManager::CreateSubscribeDialog(const CustomData& /*customData*/,
                                                        TextCallback onSubscribeButtonClicked,
                                                        TextCallback onCloseAction) {
  // The cached opener only: the newsletter is offered where the scene's opener is known.
  DialogOpener* opener = mDialogOpener.get();
  if (!opener) return nullptr;
  // This goes to the opener directly instead of through Open, so a failure returns null without a
  // log line. The caller's custom data is not passed on.
  auto* d =
      dynamic_cast<DialogSubscribeNews*>(opener->OpenDialog(mSubscribeNewsDialog, std::nullopt));
  if (!d) return nullptr;
  if (onSubscribeButtonClicked) d->onSubscribe = std::move(onSubscribeButtonClicked);
  if (onCloseAction) d->closeAction = std::move(onCloseAction);
  // Counted only once the dialog is really open, so a failed attempt doesn't use up an offer: a
  // stored 2 becomes 3 here and stays 2 on the early returns.
  SetDialogSubscribeShownCount(DialogSubscribeShownCount() + 1);
  return d;
}

Dialog2Buttons* GameManager::CreateRateUsDialog(TextCallback onRateButtonClicked,
                                                TextCallback onFeedbackButtonClicked,
                                                TextCallback onCloseButtonClicked) {
  // Both marks are set before the dialog is opened, so the attempt counts even if no dialog
  // appears. The flag makes ShouldShowRateUsDialog return false for the rest of the run, and a
  // count above zero ends its rule for players who were never asked.
  SetRateUsCount(RateUsCount() + 1);
  HasShowedRateUsDialog = true;
  // The button colour travels as JSON text in the custom data. That text isn't
  // "usedialog2options", so CreateYesNoDialog uses the standard two-button template.
  nlohmann::json colours = {{"negativeColor", "Blue"}};
  return CreateYesNoDialog(
      colours.dump(), Text("_RATE_APP_TITLE"),
      FormatComposite(Text("_RATE_APP_CONTENT_ANDROID"), {AppInfo::ProductName()}),
      Text("_RATE_APP_CONFIRM"), Text("_RATE_APP_LEAVE_FEEDBACK"), std::move(onRateButtonClicked),
      std::move(onFeedbackButtonClicked), /*showCloseButton=*/true, /*closeWithEscape=*/true,
      std::move(onCloseButtonClicked));
}

void GameManager::CreateEnableGameCenterDialog(bool isSettingMenu) {
  // Works on a local copy and clears the shared reference first, so code that runs while the
  // dialog finishes already sees that no shared loading dialog is open.
  if (auto loading = mLoadingDialog) {
    mLoadingDialog.reset();
    loading->FinishedLoading("");
  }
  // The notice opens only from the settings menu and only while no earlier one is held, so
  // repeated calls don't stack notices. Elsewhere the call just ends the loading dialog. The null
  // callback leaves the confirm action as the dialog has it.
  if (!dialogCheckingCallbackGameCenter && isSettingMenu)
    dialogCheckingCallbackGameCenter = CreateConfirmationDialog(
        std::string(), Text("_SIGN_IN_APPLE_ID"), Text("_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS"),
        nullptr, TextAnchor::UpperCenter);
}

void GameManager::CloseAllLoadingDialogs(std::string_view source) {
  auto all = engine::Runtime::Get().scenes().FindObjectsOfType<DialogLoading>(true);
  platform::Log(platform::LogLevel::Debug, "SAVELOAD",
                std::to_string(all.size()) + " loading dialogs, " + std::string(source));
  // Closing one dialog may destroy others in the list. Holding them as references lets the loop
  // test each one just before use, where the plain list could leave it with a dead pointer.
  std::vector<engine::Ref<DialogLoading>> refs(all.begin(), all.end());
  for (auto& d : refs)
    if (d) d->OnCloseClicked(std::string());
}

}  // namespace tw
