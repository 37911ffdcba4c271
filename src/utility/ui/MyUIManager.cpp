/*
 * Drives the scene, its panel, the HUD and the open popups as state machines that move on once per
 * frame. ShowScene and ShowPanel mostly record a target, and the per-frame update walks the
 * current item out and the new one in. A scene change unloads the old screens, loads the platform
 * scene, finds its canvases, prepares panels and then starts the chosen one. Popups have a list of
 * their own and do not wait for panels. The waiting indicator and the toast share the top canvas
 * and are placed when loading ends or when first shown.
 */
#include "utility/ui/MyUIManager.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/Log.h"
#include "utility/MyObjectTemplates.h"
#include "utility/MyUtilities.h"
#include "utility/demo/TestCustomPopup.h"
#include "utility/demo/TestScenes.h"
#include "utility/ui/MyUIDialogWith1Button.h"
#include "utility/ui/MyUIDialogWith2Buttons.h"
#include "utility/ui/MyUIDialogWithoutButtons.h"
#include "utility/ui/views/MyUIViews.h"

namespace Utility {

using tw::engine::Object;
using tw::engine::Runtime;

namespace {

void Error(const std::string& line) {
  tw::platform::Log(tw::platform::LogLevel::Error, "MyUIManager", line);
}

// The active object of that name anywhere in the loaded scenes.
Object* FindActive(std::string_view name) {
  Object* found = Runtime::Get().scenes().FindObject(name);
  return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

MyUIManager& MyUIManager::Instance() {
  if (MyUIManager* m = mInstance.get()) return *m;
  std::lock_guard lock(mSingletonLock);
  // Checked again under the lock, because another caller may have made the manager between the
  // first check and the lock.
  if (MyUIManager* m = mInstance.get()) return *m;
  auto& scenes = Runtime::Get().scenes();
  Object& object = scenes.activeScene() ? scenes.activeScene()->CreateRoot(kObjectName)
                                        : scenes.persistentScene().CreateRoot(kObjectName);
  MyUIManager& made = object.Add<MyUIManager>();
  mInstance = &made;
  return made;
}

void MyUIManager::DestroyInstance() { mInstance.reset(); }

MyUIManager::MyUIManager() = default;
MyUIManager::~MyUIManager() = default;

void MyUIManager::Awake() {
  // Keeps the manager alive across the scene loads it starts itself. A manager placed under a
  // parent is left to that parent.
  if (!object().parent()) Runtime::Get().scenes().DontDestroyOnLoad(object());
  RegisterMyUITemplates();
  _InitScene();
}

void MyUIManager::Update() { PerFrameUpdate(static_cast<float>(Runtime::Get().time().deltaTime)); }

void MyUIManager::_InitScene() { RegisterTestScenes(*this); }

void MyUIManager::PerFrameUpdate(float deltaTime) {
  // The scene goes before the panel, so a panel that PosLoadStep starts takes its first step in
  // the same frame.
  _UpdateTouch();
  _UpdateScene();
  _UpdatePanel(deltaTime);
  if (mCurrentScene) _UpdateHUDPanel(deltaTime);
  // The pass steps each popup that was open when it began, once, wherever a popup shown from
  // inside the pass has moved it to.
  const std::vector<std::shared_ptr<MyUIPopup>> pass = mListPopup;
  for (const auto& popup : pass) {
    if (!popup) continue;
    auto at = std::find(mListPopup.begin(), mListPopup.end(), popup);
    // An earlier popup's step may have removed this one, for example by showing another popup with
    // the same ID.
    if (at == mListPopup.end()) continue;
    std::shared_ptr<MyUIPopup> kept = _UpdatePopup(popup, deltaTime);
    // Searched again because the step may have changed the list and made the old iterator invalid.
    // With A and B open, a C shown by A's step joins the list but is first stepped by the next
    // pass.
    at = std::find(mListPopup.begin(), mListPopup.end(), popup);
    // A finished popup leaves a null in its slot. Passes skip it and the next ShowPopup erases it.
    if (at != mListPopup.end()) *at = std::move(kept);
  }
  mCurrentToastNotification.Update(deltaTime);
}

// --- scenes

void MyUIManager::ShowScene(ESceneID sceneID, EPanelID panelID) {
  MyUIScene* scene = nullptr;
  for (auto& s : mListScene)
    if (s->ID() == sceneID) {
      scene = s.get();
      break;
    }
  // An unknown scene ID changes nothing.
  if (!scene) return;
  // The first scene also starts at Unload, so it takes the same path as every later change.
  if (!mCurrentScene) {
    mCurrentScene = scene;
    scene->SetState(ESceneState::Unload);
  }
  // Otherwise this just records the target; the running scene notices the difference in its Update
  // state.
  mNextScene = scene;
  if (panelID == EPanelID::Empty) {
    mCurrentPanel.reset();
    mNextPanel.reset();
    return;
  }
  for (auto& p : scene->ListPanel())
    if (p->ID() == panelID) {
      // The panel waits in mNextPanel until PosLoadStep starts it, because its template needs the
      // canvases of the loaded scene.
      mCurrentPanel.reset();
      mNextPanel = p;
      return;
    }
}

void MyUIManager::_UpdateScene() {
  MyUIScene* scene = mCurrentScene;
  if (!scene) return;
  // Takes one state per call. An early return leaves the state unchanged, so the same step is
  // asked again next frame. A change runs Update, Unload and Unloading on the old scene, then
  // Load, Loading, PosLoad and Update on the new one.
  ESceneState next = scene->State();
  switch (scene->State()) {
    case ESceneState::Unload:
      UnloadStep(*scene);
      next = ESceneState::Unloading;
      break;
    case ESceneState::Unloading:
      if (mSceneUnloadUnusedAsset && !mSceneUnloadUnusedAsset->isDone) return;
      // The previous collection is over long before the next scene change; joining it keeps
      // no thread past its owner.
      mCollector = std::jthread(&MyUIManager::_CollectGC);
      // From here on the new scene is current, which is why the state is written through
      // mCurrentScene at the end and not through the local pointer.
      mCurrentScene = mNextScene;
      next = ESceneState::Load;
      break;
    case ESceneState::Load: {
      mSceneLoad.reset();
      auto& scenes = Runtime::Get().scenes();
      const auto* active = scenes.activeScene();
      // With the right platform scene already active no load is started. The operation, cleared
      // above, stays null and the Loading state passes at once.
      if (!active || active->name() != scene->SceneName())
        mSceneLoad = scenes.LoadSceneAsync(scene->SceneName());
      next = ESceneState::Loading;
      break;
    }
    case ESceneState::Loading:
      if (mSceneLoad && !mSceneLoad->isDone()) return;
      // The canvases come first, because the waiting indicator and the toast hang under the top
      // one.
      _InitCanvas();
      _InitCamera();
      _InitWaitingPopup();
      _InitToastNotification();
      mCountPanelLoaded = 0;
      next = ESceneState::PosLoad;
      break;
    case ESceneState::PosLoad: {
      const auto& panels = scene->ListPanel();
      int inits = 0;
      // At most two panels are initialized per frame to spread the cost; unflagged ones are passed
      // over for free. Five flagged panels take three frames: two, two and one. The counter lives
      // in the manager, so the next frame continues where this one stopped.
      while (mCountPanelLoaded < static_cast<int32_t>(panels.size()) && inits < 2) {
        MyUIPanel& panel = *panels[mCountPanelLoaded++];
        if (panel.IsInitWhenLoadScene()) {
          panel.OnUIInit();
          ++inits;
        }
      }
      if (mCountPanelLoaded < static_cast<int32_t>(panels.size())) return;
      PosLoadStep(*scene);
      next = ESceneState::Update;
      break;
    }
    case ESceneState::Update:
      if (mNextScene != mCurrentScene) next = ESceneState::Unload;
      break;
    case ESceneState::Idle:
      break;
  }
  if (mCurrentScene) mCurrentScene->SetState(next);
}

void MyUIManager::UnloadStep(MyUIScene& scene) {
  if (mCurrentPanel && mCurrentPanel->IsLoaded()) {
    // Exit and invisible run back to back and the result is ignored, so a hide that wants more
    // frames cannot hold up a scene change.
    mCurrentPanel->OnUIExit();
    (void)mCurrentPanel->OnUIInvisible();
  }
  if (MyUIPanel* hud = scene.HUDPanel(); hud && hud->IsLoaded()) {
    hud->OnUIExit();
    (void)hud->OnUIInvisible();
  }
  // Clears the loaded flags, so the panels are initialized again on the next visit.
  for (auto& p : scene.ListPanel()) p->OnDestroy();
  mListPanel.clear();
  // Open popups are dropped without an exit step; their listeners come off when the popup objects
  // die.
  mListPopup.clear();
  auto release = std::make_shared<ReleaseOperation>();
  release->released = tw::engine::Texture::ReleaseUnused();
  // The release has already run when the operation is made, so the Unloading state costs one
  // frame.
  release->isDone = true;
  mSceneUnloadUnusedAsset = std::move(release);
}

void MyUIManager::PosLoadStep(MyUIScene& scene) {
  if (mNextPanel) {
    mCurrentPanel = mNextPanel;
    mCurrentPanel->SetState(EBaseState::Init);
  }
  if (MyUIPanel* hud = scene.HUDPanel()) {
    // A HUD without the flag is initialized later by StepTowardUpdate, which sees that it is not
    // loaded.
    if (hud->IsInitWhenLoadScene()) hud->OnUIInit();
    hud->SetState(EBaseState::Init);
  }
}

// This runtime frees memory as soon as it is unreachable, so a collection has nothing to do.
void MyUIManager::_CollectGC() {}

// --- panels

void MyUIManager::ShowPanel(EPanelID panelID) {
  if (!mCurrentScene) return;
  for (auto& p : mCurrentScene->ListPanel())
    if (p->ID() == panelID) {
      // With no panel showing, the new one starts at once. Otherwise it becomes the target, and
      // the current panel leaves first.
      if (!mCurrentPanel) {
        mCurrentPanel = p;
        p->SetState(EBaseState::Init);
      }
      mNextPanel = p;
      return;
    }
}

void MyUIManager::_UpdatePanel(float deltaTime) {
  if (!mCurrentPanel) return;
  MyUIPanel& panel = *mCurrentPanel;
  if (StepTowardUpdate(panel)) return;
  switch (panel.State()) {
    case EBaseState::Update:
      if (mCurrentPanel == mNextPanel) {
        panel.OnUIUpdate(deltaTime);
        return;
      }
      // Falls through so that the exit step runs in the frame that notices the switch.
      panel.SetState(EBaseState::Exit);
      [[fallthrough]];
    case EBaseState::Exit:
      panel.OnUIExit();
      panel.SetState(EBaseState::Invisible);
      return;
    case EBaseState::Invisible:
      if (!panel.OnUIInvisible()) return;
      if (Object* root = panel.Root()) root->SetActive(false);
      // The target is read only now, so a later request wins: if C is asked for while A is hiding
      // in favor of B, C starts and B is not entered.
      mCurrentPanel = mNextPanel;
      if (mCurrentPanel) mCurrentPanel->SetState(EBaseState::Init);
      return;
    default:
      return;
  }
}

void MyUIManager::_UpdateHUDPanel(float deltaTime) {
  MyUIPanel* hud = mCurrentScene ? mCurrentScene->HUDPanel() : nullptr;
  if (!hud || StepTowardUpdate(*hud)) return;
  // A HUD stays in Update: only its scene's Unload exits it.
  if (hud->State() == EBaseState::Update) hud->OnUIUpdate(deltaTime);
}

// Returns true when the panel used up this frame on its way in, and false from Update onward,
// where the caller decides. A panel not yet loaded takes init, enter and visible in three frames
// and updates from the fourth; a loaded one skips the init frame.
bool MyUIManager::StepTowardUpdate(MyUIPanel& panel) {
  switch (panel.State()) {
    case EBaseState::Init:
      // Moved on before init runs, so the next call goes straight to the enter step.
      panel.SetState(EBaseState::Enter);
      if (!panel.IsLoaded()) {
        panel.OnUIInit();
        return true;
      }
      [[fallthrough]];
    case EBaseState::Enter:
      panel.OnUIEnter();
      panel.SetState(EBaseState::Visible);
      return true;
    case EBaseState::Visible:
      if (panel.OnUIVisible()) panel.SetState(EBaseState::Update);
      return true;
    default:
      return false;
  }
}

void MyUIManager::RegisterPanel(MyUIPanel* panel) {
  if (!panel) return;
  // Drops the oldest entries until one more fits, so the history stays within the limit.
  while (static_cast<int>(mListPanel.size()) >= LIMIT_STACK_PANEL)
    mListPanel.erase(mListPanel.begin());
  // The panel must already be owned by a shared pointer, or shared_from_this throws.
  mListPanel.push_back(std::static_pointer_cast<MyUIPanel>(panel->shared_from_this()));
}

// Takes entries off the history, so repeated calls walk further back. With Menu, Timer, Timer
// stored and Timer current, both Timers are removed and Menu is returned. If the history holds
// nothing but the current panel, that panel comes back; an empty history gives the current panel,
// or null.
MyUIPanel* MyUIManager::GetPreviousPanel() {
  if (mListPanel.empty()) return mCurrentPanel.get();
  std::shared_ptr<MyUIPanel> removed = mListPanel.back();
  mListPanel.pop_back();
  while (mCurrentPanel && removed->ID() == mCurrentPanel->ID() && !mListPanel.empty()) {
    removed = mListPanel.back();
    mListPanel.pop_back();
  }
  return removed.get();
}

// --- popups

std::shared_ptr<MyUIPopup> MyUIManager::_CreatePopup(EPopupID popupID) {
  // Every call makes a new popup object. The name given here must match a registered popup
  // template.
  switch (popupID) {
    case EPopupID::DialogWithoutButtons:
      return std::make_shared<MyUIDialogWithoutButtons>(popupID, "DialogWithoutButtonsPopup");
    case EPopupID::DialogWith1Button:
      return std::make_shared<MyUIDialogWith1Button>(popupID, "DialogWith1ButtonPopup");
    case EPopupID::DialogWith2Buttons:
      return std::make_shared<MyUIDialogWith2Buttons>(popupID, "DialogWith2ButtonsPopup");
    case EPopupID::CustomPopup:
      return std::make_shared<TestCustomPopup>(popupID, "CustomPopup");
    default:
      Error("[MyUIManager] _CreatePopup() - could not find setup of \"" + EnumName(popupID) + "\"");
      return nullptr;
  }
}

MyUIPopup* MyUIManager::ShowPopup(EPopupID popupID) {
  std::shared_ptr<MyUIPopup> popup = _CreatePopup(popupID);
  if (!popup) return nullptr;
  // Walks backward so that erasing does not shift entries still to be checked. It leaves at most
  // one popup per ID and also clears the null slots of finished ones.
  for (size_t i = mListPopup.size(); i-- > 0;)
    if (!mListPopup[i] || mListPopup[i]->ID() == popupID)
      mListPopup.erase(mListPopup.begin() + static_cast<std::ptrdiff_t>(i));
  popup->SetState(EBaseState::Init);
  // Init runs right away, so the caller gets a popup whose parts can be filled; the enter step
  // waits for a later pass.
  popup = _UpdatePopup(popup, 0);
  if (!popup) return nullptr;
  // A reused template instance may sit behind others, so it is moved to the end to match its place
  // in the list.
  if (Object* root = popup->Root()) root->SetAsLastSibling();
  mListPopup.push_back(popup);
  return popup.get();
}

// Takes one step per call and returns the popup to keep, or null once it has finished hiding.
// Unlike a panel, a loaded popup does not go from init to enter in the same call.
std::shared_ptr<MyUIPopup> MyUIManager::_UpdatePopup(std::shared_ptr<MyUIPopup> popup,
                                                     float deltaTime) {
  if (!popup) return nullptr;
  switch (popup->State()) {
    case EBaseState::Init:
      if (!popup->IsLoaded()) popup->OnUIInit();
      popup->SetState(EBaseState::Enter);
      break;
    case EBaseState::Enter:
      popup->OnUIEnter();
      popup->SetState(EBaseState::Visible);
      break;
    case EBaseState::Visible:
      if (popup->OnUIVisible()) popup->SetState(EBaseState::Update);
      break;
    case EBaseState::Update:
      popup->OnUIUpdate(deltaTime);
      break;
    case EBaseState::Exit:
      popup->OnUIExit();
      popup->SetState(EBaseState::Invisible);
      break;
    case EBaseState::Invisible:
      if (!popup->OnUIInvisible()) break;
      if (Object* root = popup->Root()) root->SetActive(false);
      return nullptr;
    case EBaseState::Idle:
      break;
  }
  return popup;
}

void MyUIManager::HideAllPopups(bool isHideWaitingPopup) {
  // Only marks the popups; their exit steps run in the passes that follow.
  for (auto& p : mListPopup)
    if (p) p->SetState(EBaseState::Exit);
  if (isHideWaitingPopup) mCurrentWaitingPopup.Hide();
}

// --- canvases, camera, touch

void MyUIManager::_InitCanvas() {
  mCanvas = FindActive("Canvas");
  mCanvasOnTop = FindActive("CanvasOnTop");
  const auto* active = Runtime::Get().scenes().activeScene();
  const std::string sceneName = active ? active->name() : std::string();
  for (auto [found, name] :
       {std::pair{mCanvas.get(), "Canvas"}, std::pair{mCanvasOnTop.get(), "CanvasOnTop"}})
    if (!found)
      Error(std::string("[MyUIManager] OnUIInit() - could not find \"") + name + "\" in scene \"" +
            sceneName + "\"");
  // The two orders are set together: the top canvas goes above the main one, with room for other
  // canvases between.
  if (mCanvas && mCanvasOnTop) {
    if (auto* c = mCanvas->Get<tw::engine::Canvas>()) c->sortingOrder = -99;
    if (auto* c = mCanvasOnTop->Get<tw::engine::Canvas>()) c->sortingOrder = 99;
  }
}

void MyUIManager::_InitCamera() {
  if (Object* o = Runtime::Get().scenes().FindObject("UICamera")) {
    mCameraUI = o->Get<tw::engine::Camera>();
    return;
  }
  auto* active = Runtime::Get().scenes().activeScene();
  if (!active) return;
  // Made in the active scene, so it goes when that scene is unloaded, and this step runs again
  // after the next load.
  Object& made = active->CreateRoot("UICamera");
  auto& camera = made.Add<tw::engine::Camera>();
  camera.position = {0, 1};
  mCameraUI = &camera;
}

void MyUIManager::_UpdateTouch() {
  auto* events = tw::engine::EventSystem::current();
  const auto pointer = events ? events->PrimaryPointerPosition() : std::nullopt;
  const bool wentDown = pointer && !mPointerWasDown;
  // Updated before the early return, so a press that began without a panel is not taken for a new
  // one later. A held pointer counts once, in its first frame.
  mPointerWasDown = pointer.has_value();
  if (!wentDown || !mCurrentPanel || !mCurrentPanel->IsEnableTouchFX() || !mCameraUI) return;
  mLastTouchWorld = mCameraUI->ScreenToWorldPoint(*pointer);
}

// --- waiting indicator and toast

template <class Widget>
void MyUIManager::InitWidgetRoot(Widget& widget, const char* name, const char* step) {
  // A widget can be shown before a scene load has looked up the canvases, so they are searched for
  // here if needed.
  if (!mCanvasOnTop) _InitCanvas();
  Object* top = mCanvasOnTop.get();
  if (!widget.Root() && top) {
    if (Object* child = MyUtilities::FindChildObject(top, name)) {
      widget.SetRoot(child);
    } else {
      const std::string path = std::string("Templates/UI/Specials/") + name;
      Object& root = top->AddChild(name);
      root.rect().Fill();
      widget.SetRoot(&root);
      const auto* builder = MyObjectTemplates::Find(path);
      if (builder) {
        (*builder)(root);
      } else {
        // A missing builder is logged but does not stop the widget: the root stays and
        // FakeStructure is called once it is hidden.
        Error(std::string("[MyUIManager] ") + step + "() - could not find file \"" + path + "\"");
        Error(std::string("[MyUIManager] ") + step + "() - a fake " + name + " created");
      }
      root.SetActive(false);
      if (!builder) widget.FakeStructure();
    }
  }
  OrderWidgetRoots();
}

void MyUIManager::OrderWidgetRoots() {
  // The toast is moved first and the waiting indicator is then put right below it. With four
  // children the toast takes index 3 and the indicator 4 - 2 = 2.
  if (Object* toast = mCurrentToastNotification.Root()) toast->SetAsLastSibling();
  if (Object* waiting = mCurrentWaitingPopup.Root(); waiting && waiting->parent()) {
    const int count = static_cast<int>(waiting->parent()->childCount());
    if (mCurrentToastNotification.Root())
      waiting->SetSiblingIndex(count - 2);
    else
      waiting->SetAsLastSibling();
  }
}

void MyUIManager::_InitWaitingPopup() {
  InitWidgetRoot(mCurrentWaitingPopup, "WaitingPopup", "_InitWaitingPopup");
}

void MyUIManager::_InitToastNotification() {
  InitWidgetRoot(mCurrentToastNotification, "ToastNotification", "_InitToastNotification");
}

void MyUIManager::ShowWaitingPopup(EWaitingPopupID popupID) {
  // Repeated on each show: an existing root is kept and just the order of the two widgets is
  // renewed.
  _InitWaitingPopup();
  mCurrentWaitingPopup.Show(popupID);
}

void MyUIManager::HideWaitingPopup() { mCurrentWaitingPopup.Hide(); }

void MyUIManager::ShowToastNotification(const std::string& content, EToastDuration duration) {
  // The enum's values are in thousandths of the unit the other overload takes: 1500 becomes 1.5.
  ShowToastNotification(content, static_cast<float>(static_cast<int32_t>(duration)) / 1000.f);
}

void MyUIManager::ShowToastNotification(const std::string& content, float duration) {
  _InitToastNotification();
  mCurrentToastNotification.Toast(content, duration);
}

}  // namespace Utility
