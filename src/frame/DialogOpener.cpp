#include "frame/DialogOpener.h"

#include "engine/core/Runtime.h"
#include "frame/BaseGameDialog.h"
#include "frame/SceneController.h"
#include "frame/TemplateRegistry.h"
#include "platform/Log.h"

namespace tw {

namespace {
void Say(std::string_view line) { platform::Log(platform::LogLevel::Info, "Dialog", line); }
}  // namespace

BaseGameDialog* DialogOpener::OpenDialog(std::string_view customTemplate,
                                         const CustomData& customData) {
  dialogTemplate = std::string(customTemplate);
  dialogData = customData;
  return OpenDialog();
}

BaseGameDialog* DialogOpener::OpenDialog() {
  auto* controller = SceneController::instance();
  if (!controller) {
    Say("sceneController == null");
    return nullptr;
  }
  BaseGameScene* current = controller->CurrentGameScene();
  if (!current) {
    Say("sceneController.CurrentGameScene == null");
    return nullptr;
  }
  if (!current->IsLoaded()) {
    Say("!sceneController.CurrentGameScene.IsLoaded");
    return nullptr;
  }
  const TemplateBuilder* build = TemplateRegistry::Find(dialogTemplate);
  engine::Scene* scene = engine::Runtime::Get().scenes().activeScene();
  if (!build || !scene) {
    Say("no dialog template named " + dialogTemplate);
    return nullptr;
  }
  // Built switched on, as the layout helpers expect: a control made inside a switched-off tree
  // would keep the look of a disabled one.
  engine::Object& root = scene->CreateRoot(dialogTemplate);
  root.rect().Fill();
  BaseGameDialog* dialog = nullptr;
  try {
    (*build)(root);
    dialog = root.Get<BaseGameDialog>();
  } catch (...) {
    engine::Runtime::ReportException("dialog template", std::current_exception());
  }
  if (!dialog) {
    Say("dialog template " + dialogTemplate + " has no dialog");
    engine::Object::Destroy(root);
    return nullptr;
  }
  root.rect().localScale = {0, 0};
  engine::Ref<BaseGameDialog> opened(dialog);
  dialog->OnOpen(dialogData);
  // A scene without a root canvas takes no dialogs: what was built must not linger unseen.
  if (!opened || !opened->IsOpen()) {
    Say("the current scene took no dialog " + dialogTemplate);
    if (opened) engine::Object::Destroy(opened->object());
    return nullptr;
  }
  Say("BaseGameDialog: " + dialogTemplate);
  return dialog;
}

}  // namespace tw
