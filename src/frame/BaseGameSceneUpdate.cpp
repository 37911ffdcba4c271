// The forced-update dialog of BaseGameScene.
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "frame/AppInfo.h"
#include "frame/BaseGameScene.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogConfirmation.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using Utility::MyLocalizationManager;

void BaseGameScene::ShowDialogUpdateNewVersion() { StartTask(RunShowDialogUpdateNewVersion()); }

engine::Task BaseGameScene::RunShowDialogUpdateNewVersion() {
  isCallingShowDialogUpdate = true;
  while (!sceneController() || !sceneController()->CurrentGameScene())
    co_await engine::Seconds(0.5);
  std::string title = MyLocalizationManager::LoadKey("_FORCED_UPDATE_HEADER");
  std::string content = FormatComposite(MyLocalizationManager::LoadKey("_FORCED_UPDATE_BODY"),
                                        {"\n" + AppInfo::ProductName()});
  std::string button = MyLocalizationManager::LoadKey("_FORCED_UPDATE_BUTTON");
  DialogConfirmation* dialog = nullptr;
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

void BaseGameScene::ForceUpdateNewVerion(const std::string& /*url*/) {
  isCallingShowDialogUpdate = false;
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->settings) return;
  std::string link = device->settings->GetString("KEY_URL_NEW_VERSION", "");
  if (!link.empty() && device->links) (void)device->links->Open(link);
}

void BaseGameScene::CloseUpdateDialogCallBack(const std::string& /*msg*/) {
  isCallingShowDialogUpdate = false;
}

}  // namespace tw
