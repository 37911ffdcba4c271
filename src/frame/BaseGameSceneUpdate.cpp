// The forced-update dialog of BaseGameScene, and the screen's size in canvas units.
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/AppInfo.h"
#include "frame/BaseGameScene.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogConfirmation.h"
#include "frame/GameManager.h"
#include "frame/PlayerLinks.h"
#include "frame/SceneController.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using Utility::MyLocalizationManager;

// Returns at once; the work runs on as a task of this object, and IsCallingShowDialogUpdate
// reports it from here on.
void BaseGameScene::ShowDialogUpdateNewVersion() { StartTask(RunShowDialogUpdateNewVersion()); }

// Polls every half second, first for a scene controller with a current scene, then for a dialog to
// fill. The flag goes up before the first wait, so it also covers the time in which nothing is on
// screen yet. It comes down only in the two callbacks bound at the end, not when this task
// finishes.
engine::Task BaseGameScene::RunShowDialogUpdateNewVersion() {
  isCallingShowDialogUpdate = true;
  while (!sceneController() || !sceneController()->CurrentGameScene())
    co_await engine::Seconds(0.5);
  std::string title = MyLocalizationManager::LoadKey("_FORCED_UPDATE_HEADER");
  std::string content = FormatComposite(MyLocalizationManager::LoadKey("_FORCED_UPDATE_BODY"),
                                        {"\n" + AppInfo::ProductName()});
  std::string button = MyLocalizationManager::LoadKey("_FORCED_UPDATE_BUTTON");
  DialogConfirmation* dialog = nullptr;
  // The game manager, its dialog opener and the created dialog may each be missing on a given try.
  // The manager is therefore fetched anew every round, and only a real dialog ends the loop, so
  // the lines after it may use the pointer without a test.
  while (true) {
    auto* gm = gameManager();
    if (gm && gm->DIALOG_OPENER())
      dialog = gm->CreateConfirmationDialog(std::string(), title, content, nullptr,
                                            TextAnchor::UpperCenter);
    if (dialog) break;
    co_await engine::Seconds(0.5);
  }
  dialogForceUpdateNewVersion = dialog;
  dialog->SetCanBeClosedByPhysicalBackBtn(false);
  dialog->SetButtonText(button);
  dialog->confirmAction = engine::Bind(this, &BaseGameScene::ForceUpdateNewVerion);
  dialog->closeAction = engine::Bind(this, &BaseGameScene::CloseUpdateDialogCallBack);
}

// The text passed in is ignored; the link comes from the device settings. The flag is cleared
// before the early return, so a missing device or settings store still ends the pending state, and
// an empty link opens nothing.
void BaseGameScene::ForceUpdateNewVerion(const std::string& /*url*/) {
  isCallingShowDialogUpdate = false;
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->settings) return;
  std::string link = device->settings->GetString("KEY_URL_NEW_VERSION", "");
  if (!link.empty()) OpenLinkForPlayer(link);
}

void BaseGameScene::CloseUpdateDialogCallBack(const std::string& /*msg*/) {
  isCallingShowDialogUpdate = false;
}

engine::Vec2 BaseGameScene::GetUIScreenSize() const {
  // The load step finds the canvas a second after the start; until then the scene's own
  // object, which carries the scaler, stands for it.
  engine::Object* root = canvas ? canvas.get() : &object();
  const engine::Vec2 screen = engine::Canvas::ScreenSize();
  auto* scaler = root->Get<engine::CanvasScaler>();
  // Zero or negative screen sides end here, which also keeps the aspect division below from
  // dividing by zero.
  if (!scaler || screen.x <= 0 || screen.y <= 0) return {0, 0};
  if (scaler->mode != engine::CanvasScaler::Mode::ScaleWithScreenSize)
    return screen * scaler->scaleFactor;
  const engine::Vec2 ref = scaler->referenceResolution();
  // Blends two sizes of the same aspect, one keeping the reference width and one the reference
  // height, with m running from 0 (width) to 1 (height). Example: a 2000x1000 screen with an
  // 800x600 reference has aspect 2, so byWidth is 800x400 and byHeight 1200x600; m = 0.5 gives
  // 1000x500.
  const float aspect = screen.x / screen.y, m = scaler->matchWidthOrHeight;
  const engine::Vec2 byWidth{ref.x, ref.x / aspect}, byHeight{aspect * ref.y, ref.y};
  return byWidth + (byHeight - byWidth) * m;
}

}  // namespace tw
