#include "frame/BaseGameDialog.h"

#include "engine/core/Object.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/DialogAnimation.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"

namespace tw {

BaseGameDialog::BaseGameDialog() = default;
BaseGameDialog::~BaseGameDialog() = default;

namespace {
BaseGameScene* CurrentScene() {
  auto* controller = SceneController::instance();
  return controller ? controller->CurrentGameScene() : nullptr;
}
}  // namespace

BaseGameScene* BaseGameDialog::StackScene() const {
  if (auto* owner = owner_.get()) return owner;
  return CurrentScene();
}

bool BaseGameDialog::IsOpen() const {
  auto* scene = owner_.get();
  return scene && scene->HasDialog(*this);
}

void BaseGameDialog::OnLoaded(const CustomData& data) { onLoadEvent.Raise(data); }

void BaseGameDialog::OnOpen(const CustomData& data) {
  if (auto* animator = object().Get<engine::Animator>()) animator->Play(kOpenState);
  if (auto* scene = CurrentScene()) scene->AddDialog(*this, data);
  // The on-screen pad stays off under dialogs; the play scene switches it on again on resume.
  if (engine::InputManager::Exists()) engine::InputManager::Get().touch().SetControlsEnabled(false);
  if (!Contains(data, NO_SFX)) PlaySfx(SFX_ID::OPEN);
}

void BaseGameDialog::OnShow() {
  BaseGameScene::OnShow();
  auto* animator = object().Get<engine::Animator>();
  if (!animator || !animator->IsPlaying()) object().rect().localScale = {1, 1};
}

void BaseGameDialog::OnClose(const std::string& data) {
  // Off the stack now: while it shrinks away its buttons take no touches.
  auto* group = object().Get<engine::CanvasGroup>();
  if (!group) group = &object().Add<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  onCloseEvent.Raise(data);
  if (Holds(data, BUTTON_ACTION_CLOSE)) {
    if (closeAction) closeAction(data);
    if (!Holds(data, NO_SFX)) PlaySfx(SFX_ID::CLOSE);
  }
  if (auto* animator = object().Get<engine::Animator>();
      animator && animator->HasState(kCloseState))
    animator->Play(kCloseState);
}

void BaseGameDialog::OnCloseClicked(std::initializer_list<std::string_view> dataArray) {
  std::string joined;
  bool first = true;
  for (auto part : dataArray) {
    if (!first) joined += ',';
    joined += part;
    first = false;
  }
  OnCloseClicked(joined);
}

void BaseGameDialog::OnCloseClicked(const std::string& data) {
  auto* scene = StackScene();
  if (!scene) return;
  if (ClosePreviousDialogs || Holds(data, CLOSE_PREVIOUS_DIALOGS))
    scene->CloseAllDialog(*this, data);
  else
    scene->CloseDialog(*this, data);
}

void BaseGameDialog::OnDoneClicked(const std::string& data) {
  if (auto* scene = StackScene()) scene->CloseDialog(*this, data);
  PlaySfx(SFX_ID::SELECT);
}

}  // namespace tw
