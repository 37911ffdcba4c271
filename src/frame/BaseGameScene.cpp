#include "frame/BaseGameScene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "frame/AudioController.h"
#include "frame/BaseGameDialog.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "frame/ImageFade.h"
#include "frame/SceneController.h"
#include "input/ControlNavigationHandler.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

using engine::Object;

BaseGameScene::BaseGameScene() = default;
BaseGameScene::~BaseGameScene() = default;

ISceneController* BaseGameScene::sceneController() { return SceneController::instance(); }
GameManager* BaseGameScene::gameManager() { return GameManager::instance(); }
AudioController* BaseGameScene::audioController() { return AudioController::instance(); }

namespace {
bool SoundOn() {
  auto* gm = GameManager::instance();
  return gm && gm->SOUND_ENABLE();
}
}  // namespace

// --- life

void BaseGameScene::OnLoaded(const CustomData& data) {
  (void)FindCanvas();
  onLoadEvent.Raise(data);
  isLoaded = true;
  auto queued = std::move(preservedDialogs);
  preservedDialogs.clear();
  for (auto& item : queued)
    if (item.dialog) AddDialog(*item.dialog, item.data);
}

void BaseGameScene::OnBecomeForeground() {
  isForeground = true;
  // This screen is now the one the pad navigates.
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}
void BaseGameScene::OnBecomeBackground() { isForeground = false; }
void BaseGameScene::OnHide() {
  if (object().activeSelf()) object().SetActive(false);
}
void BaseGameScene::OnShow() {
  if (!object().activeSelf()) object().SetActive(true);
}

// --- sound

void BaseGameScene::PlayMusic(const MusicClip& clip) {
  if (auto* audio = audioController(); audio && SoundOn()) audio->PlayMusic(clip);
}
void BaseGameScene::PlaySfx(const engine::AudioClip& clip) {
  if (auto* audio = audioController(); audio && SoundOn()) audio->PlaySfx(clip);
}
void BaseGameScene::PlaySfx(SFX_ID id) {
  if (auto* audio = audioController(); audio && SoundOn()) audio->PlaySfx(id);
}
void BaseGameScene::StopMusic() {
  if (auto* audio = audioController()) audio->StopMusic();
}
void BaseGameScene::SetMusicVolume(float value) {
  if (auto* audio = audioController()) audio->SetMusicValue(value);
}

// --- the stack

Object* BaseGameScene::FindCanvas() {
  if (canvas) return canvas.get();
  if (!engine::Runtime::Exists()) return nullptr;
  if (auto* scene = engine::Runtime::Get().scenes().activeScene())
    if (Object* root = scene->FindRoot(kCanvasName)) canvas = root;
  return canvas.get();
}

void BaseGameScene::Prune() {
  std::erase_if(dStack, [](const engine::Ref<BaseGameDialog>& d) { return !d; });
}

BaseGameDialog* BaseGameScene::TopDialog() const {
  for (auto it = dStack.rbegin(); it != dStack.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

bool BaseGameScene::HasDialog(const BaseGameDialog& dialog) const {
  return std::any_of(dStack.begin(), dStack.end(),
                     [&](const engine::Ref<BaseGameDialog>& d) { return d.get() == &dialog; });
}

void BaseGameScene::AddDialog(BaseGameDialog& dialog, const CustomData& data) {
  if (!isLoaded) {
    preservedDialogs.push_back({&dialog, data});
    return;
  }
  Object* root = FindCanvas();
  if (!root) return;
  if (!dialog.IsAlive() || dialog.object().destroyPending()) {
    platform::Log(platform::LogLevel::Warning, "Dialog", "a dialog was gone before it could open");
    return;
  }
  Prune();
  if (BaseGameDialog* top = TopDialog()) {
    top->OnBecomeBackground();
    if (!Equals(data, BaseGameDialog::DoNotHideParent)) top->OnHide();
  } else {
    OnBecomeBackground();
  }
  dStack.emplace_back(&dialog);
  dialog.SetOwnerScene(this);
  dialog.object().SetParent(root);
  dialog.OnLoaded(data);
  dialog.OnBecomeForeground();
  dialog.OnShow();
  UpdateOverlay(dialog.object().siblingIndex());
  dialog.object().SetAsLastSibling();
}

void BaseGameScene::UpdateOverlay(int index) {
  Object* root = FindCanvas();
  if (!root) return;
  if (!dStack.empty()) {
    if (!overlay) {
      overlayFade = &ImageFade::CreateCover(*root, "Overlay", overlayColor, /*realTime=*/false);
      overlay = &overlayFade->object();
    }
    overlayFade->SetBlocksTouches(true);
    overlayFade->FadeFrom(0, 1, kOverlayFadeIn);
    overlay->rect().Fill();
    overlay->rect().localScale = {1, 1};
    overlay->SetParent(root);
    overlay->SetSiblingIndex(index);
  } else if (overlay) {
    overlayFade->FadeTo(0, kOverlayFadeOut);
    overlayFade->SetBlocksTouches(false);
  }
}

void BaseGameScene::Uncover(BaseGameDialog& closing) {
  if (BaseGameDialog* top = TopDialog()) {
    UpdateOverlay(top->object().siblingIndex());
    top->object().SetAsLastSibling();
    top->OnBecomeForeground();
    top->OnShow();
    // Its buttons are active only now, so the pad's selection can land on one of them again;
    // announced before they were, it would stay on the closing dialog's button.
    if (auto* navigation = ControlNavigationHandler::Instance())
      navigation->SetNewStateName(&top->object());
    // The closing dialog stays drawn above everything while it shrinks away.
    closing.object().SetAsLastSibling();
  } else {
    UpdateOverlay(-1);
    OnBecomeForeground();
  }
}

void BaseGameScene::DestroyLater(BaseGameDialog& dialog) {
  engine::Ref<Object> target(&dialog.object());
  Invoke(
      kDestroyDelay,
      [target] {
        if (target) Object::Destroy(*target);
      },
      /*realTime=*/true);
}

void BaseGameScene::CloseDialog(BaseGameDialog& dialog, const std::string& data) {
  Prune();
  if (dStack.empty() || TopDialog() != &dialog || !FindCanvas()) return;
  // Off the stack before its callbacks run, so a dialog they open lands on the right stack and
  // this close still removes this dialog.
  dStack.pop_back();
  BaseGameDialog* below = TopDialog();
  size_t depth = dStack.size();
  dialog.OnClose(data);
  Prune();
  if (dStack.size() == depth && TopDialog() == below) Uncover(dialog);
  DestroyLater(dialog);
}

void BaseGameScene::FinishDialog(BaseGameDialog& dialog, const std::string& data) {
  Prune();
  // Still waiting for the scene to load: it never opens.
  if (std::erase_if(preservedDialogs, [&](const DialogItem& i) { return i.dialog == &dialog; })) {
    dialog.OnClose(data);
    DestroyLater(dialog);
    return;
  }
  if (!HasDialog(dialog)) return;
  if (TopDialog() == &dialog) {
    CloseDialog(dialog, data);
    return;
  }
  // Covered: it leaves quietly from under the dialogs above, which keep the front.
  std::erase_if(dStack, [&](const engine::Ref<BaseGameDialog>& d) { return d.get() == &dialog; });
  dialog.OnClose(data);
  DestroyLater(dialog);
}

void BaseGameScene::CloseCurrentDialog(const std::string& data) {
  Prune();
  if (dStack.empty() || !FindCanvas()) return;
  BaseGameDialog* top = TopDialog();
  if (!top->CanBeClosedByPhysicalBackBtn()) return;
  if (top->onClosePopDialogAction) top->onClosePopDialogAction(object());
  // The action may have closed it already.
  if (TopDialog() == top) CloseDialog(*top, data);
  if (auto loading = GameManager::mLoadingDialog) {
    GameManager::mLoadingDialog.reset();
    loading->FinishedLoading("");
  }
}

void BaseGameScene::CloseAllDialog(BaseGameDialog& dialog, const std::string& data) {
  PlaySfx(SFX_ID::CLOSE);
  Prune();
  if (dStack.empty() || TopDialog() != &dialog || !FindCanvas()) return;
  std::vector<engine::Ref<BaseGameDialog>> closing{dStack.back()};
  dStack.pop_back();
  std::vector<engine::Ref<BaseGameDialog>> restoredDialogs;
  while (!dStack.empty()) {
    auto d = dStack.back();
    dStack.pop_back();
    if (!d) continue;
    (d->CanBeClosedIndirectly() ? closing : restoredDialogs).push_back(d);
  }
  for (auto it = restoredDialogs.rbegin(); it != restoredDialogs.rend(); ++it)
    dStack.push_back(*it);
  BaseGameDialog* below = TopDialog();
  size_t depth = dStack.size();
  for (auto& d : closing)
    if (d) {
      d->OnClose(data);
      DestroyLater(*d);
    }
  Prune();
  if (dStack.size() == depth && TopDialog() == below) Uncover(dialog);
}

void BaseGameScene::CloseAllDialog(const std::string& data) {
  Prune();
  if (dStack.empty() || !FindCanvas()) return;
  auto closing = std::move(dStack);
  dStack.clear();
  for (auto it = closing.rbegin(); it != closing.rend(); ++it)
    if (*it) {
      (*it)->OnClose(data);
      DestroyLater(**it);
    }
  Prune();
  if (dStack.empty()) {
    UpdateOverlay(-1);
    OnBecomeForeground();
  }
}

// --- delayed actions

void BaseGameScene::CallActionDelay(std::function<void()> action, double delayInSeconds) {
  Invoke(delayInSeconds, [action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace tw
