/*
 * Runs the game-selection screen: it builds a cover per ROM, and a click on one records that ROM
 * in GameConfigs and opens the main menu. The flag lockAllButtons is shared by the covers and the
 * back key, so that a second press during an action is ignored; a delayed call lifts it again.
 * Available updates are checked at start and again on each update. Going to the background or
 * foreground switches the scene's own controls off or on.
 */
#include "menu/ChooseGameScene.h"

#include <vector>

#include "backend/AccountManager.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "frame/BaseGameDialog.h"
#include "frame/CindralDebug.h"
#include "frame/CompositeFormat.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/MenuBackKey.h"
#include "frame/MyImageLoader.h"
#include "frame/SceneOpener.h"
#include "input/ControlNavigationHandler.h"
#include "input/GameInputController.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

bool NewVersionAvailable() {
  return Utility::MySettings::GetInt(GameConfigs::KEY_IS_NEW_VERSION_AVAILABLE, 0) == 1;
}

}  // namespace

// The covers are built before the version check, so they are there even when the update dialog
// ends this method early. The steps after that check are skipped in that case.
void ChooseGameScene::Awake() {
  BuildCovers();
  if (NewVersionAvailable() && !IsCallingShowDialogUpdate()) {
    ShowDialogUpdateNewVersion();
    return;
  }
  if (NotificationManager::IsNotificationEnabled())
    if (auto* push = FirebaseManager::instance()) push->SubscribeTopics();
  if (auto* device = Utility::MyDevice::Get(); device && device->screen)
    device->screen->SetSleepTimeout(platform::Screen::SleepTimeout::NeverSleep);
  if (auto* account = AccountManager::instance())
    account->IsReadyToPromptForCloudSaveTransfer = AccountManager::IsAuthenticated();
  if (auto* input = GameInputController::instance()) {
    input->SetEnabled(true);
    input->isEnableUpdate = true;
  }
}

// Does without covers when the container or the template is not set; the scroll and navigation
// steps below run either way.
void ChooseGameScene::BuildCovers() {
  const auto& roms = GameConfigs::romNames;
  if (content && coverGameTemplate) {
    for (size_t i = 0; i < roms.size(); ++i) {
      engine::Object& cover = coverGameTemplate(*content);
      if (auto* loader = cover.GetInChildren<MyImageLoader>(true)) {
        // Picture names count from 1 while the list counts from 0: the first ROM loads
        // Cover/Cover1.
        loader->m_Path = FormatComposite(kCoverPattern, {std::to_string(i + 1)});
        loader->Refresh();
      }
      if (auto* button = cover.GetInChildren<engine::Button>(true)) {
        // The click handler holds a weak-style reference and tests it, so a click that arrives
        // after the scene is gone does nothing. The index is copied, as the loop variable will
        // have moved on.
        engine::Ref<ChooseGameScene> self(this);
        const int index = static_cast<int>(i);
        button->onClick.Add([self, index] {
          if (self) self->chooseGame(index);
        });
      }
      cover.SetParent(content.get());
      cover.rect().localScale = {1, 1};
    }
  }
  // Three covers stay fixed; a fourth turns sideways scrolling on.
  if (scrollRect) scrollRect->horizontal = roms.size() > kCoversWithoutScrolling;
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void ChooseGameScene::OnEnable() {
  if (CindralDebug::tagsList().empty()) CindralDebug::Initialise();
  if (auto* gm = GameManager::instance()) gm->SetChooseGameScene(this);
}

// Repeats the check made in Awake, so a version flag set while the screen is open still brings up
// the dialog; IsCallingShowDialogUpdate keeps it from being asked for again.
void ChooseGameScene::OnUpdateDialog() {
  if (NewVersionAvailable() && !IsCallingShowDialogUpdate()) ShowDialogUpdateNewVersion();
  if (MenuBackKeyPressed()) OnBackButtonPressed();
}

// The index, ROM name and display name are set before the main menu is opened, so they are in
// place for it. Index 0 selects ROMS/R_1EN.
void ChooseGameScene::chooseGame(int indexGame) {
  if (lockAllButtons) return;
  lockAllButtons = true;
  GameConfigs::SetIndexGame(indexGame);
  GameConfigs::selectedRomName = FormatComposite(kRomPattern, {std::to_string(indexGame + 1)});
  // A cover always has its name; a list shorter than the covers keeps the name it had.
  const auto& alias = GameConfigs::romAlias;
  // The sign is tested before the cast, because a negative index cast to size_t would become a
  // huge number.
  if (indexGame >= 0 && static_cast<size_t>(indexGame) < alias.size())
    GameConfigs::gameName = alias[static_cast<size_t>(indexGame)];
  else
    CindralDebug::Log("ROM", "no display name for game " + std::to_string(indexGame));
  if (auto* opener = engine::Runtime::Get().scenes().FindObjectOfType<SceneOpener>())
    opener->OpenScene("MainMenu");
  ReleaseLockLater();
}

// The scene may be gone when the delay ends, for instance after the main menu has opened, so the
// callback checks its reference before it touches the flag.
void ChooseGameScene::ReleaseLockLater() {
  engine::Ref<ChooseGameScene> self(this);
  CallActionDelay(
      [self] {
        if (self) self->lockAllButtons = false;
      },
      kLockRelease);
}

// Has three outcomes: quit when the forced update dialog is open, ask about leaving when this
// scene is in front, and otherwise close the dialog that lies over it.
void ChooseGameScene::OnBackButtonPressed() {
  if (lockAllButtons) return;
  lockAllButtons = true;
  if (IsForceUpdateDialogOpen()) {
    // Returns with the lock still set, since the app has been asked to quit and no further press
    // should count.
    onClickExit("");
    return;
  }
  if (IsForeground()) {
    if (auto* gm = GameManager::instance())
      gm->CreateYesNoDialog(CustomData{}, Text("_DIALOG_TITLE_EXIT_GAME"),
                            Text("_DIALOG_CONTENT_EXIT_GAME"), Text("_DIALOG_BUTTON_YES"),
                            Text("_DIALOG_BUTTON_NO"),
                            engine::Bind(this, &ChooseGameScene::onClickExit), {}, true, true, {});
  } else {
    CloseCurrentDialog(BaseGameDialog::BUTTON_ACTION_CLOSE);
  }
  ReleaseLockLater();
}

// The string is unused; it is there to fit the callback of the exit prompt, and the back key
// passes an empty one.
void ChooseGameScene::onClickExit(const std::string&) {
  // Leaving runs the app's orderly stop when the frame loop ends, as the main menu's exit does.
  engine::Runtime::Get().RequestQuit();
}

void ChooseGameScene::SwitchLoadingIcon(bool status) {
  if (webViewIconLoading) webViewIconLoading->SetActive(status);
}

void ChooseGameScene::OnBecomeForeground() {
  BaseGameScene::OnBecomeForeground();
  SetControlsInteractable(true);
}

void ChooseGameScene::OnBecomeBackground() {
  BaseGameScene::OnBecomeBackground();
  SetControlsInteractable(false);
}

void ChooseGameScene::SetControlsInteractable(bool interactable) {
  // Coming back, every button is switched on, hidden ones too, so that a cover shown later is
  // not left dead; other controls only while they are shown.
  std::vector<engine::Selectable*> controls;
  for (auto& child : object().children()) {
    // Dialogs that sit directly under the scene object manage their own controls, so their whole
    // branch is left out.
    if (child->Get<BaseGameDialog>()) continue;
    std::vector<engine::Button*> buttons;
    // `interactable` doubles as the flag for including hidden objects: true on the way back, false
    // on the way out.
    child->GetAllInChildren(buttons, interactable);
    controls.insert(controls.end(), buttons.begin(), buttons.end());
    // A shown button can enter the list twice, once here and once above; that does no harm, as
    // both entries set the same value.
    child->GetAllInChildren(controls, false);
  }
  for (auto* control : controls) control->SetInteractable(interactable);
}

}  // namespace tw
