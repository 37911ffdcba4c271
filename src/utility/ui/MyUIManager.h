// MyUIManager: the utility library's own screen framework. One manager, made on first use and
// kept across scene loads, steps four kinds of machine each frame: the current registered scene
// (unload, release unused resources, load the platform scene, prepare its panels), the current
// panel, the scene's HUD and every open popup. It keeps the last eight panels entered for a back
// action and owns one waiting indicator and one toast. Only a MyUIStart in a scene brings it to
// life; the app's own screens use the scene stack and dialog framework instead.
// Main thread only; Instance takes a lock, and the collection after a scene change runs on a
// worker that touches none of this state.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Camera.h"
#include "utility/ui/MyUIPanel.h"
#include "utility/ui/MyUIPopup.h"
#include "utility/ui/MyUIScene.h"
#include "utility/ui/MyUIToastNotification.h"
#include "utility/ui/MyUITypes.h"
#include "utility/ui/MyUIWaitingPopup.h"

namespace Utility {

class MyUIManager : public tw::engine::Component {
 public:
  using ESceneState = Utility::ESceneState;
  using EBaseState = Utility::EBaseState;
  using ESceneID = Utility::ESceneID;
  using EPanelID = Utility::EPanelID;
  using EPopupID = Utility::EPopupID;
  using EWaitingPopupID = Utility::EWaitingPopupID;
  using EToastDuration = Utility::EToastDuration;

  static constexpr int LIMIT_STACK_PANEL = 8;
  static constexpr const char* kObjectName = "UIManager";

  // The manager; made on the object "UIManager" when there is none. Never none.
  [[nodiscard]] static MyUIManager& Instance();
  // Forgets the manager (its object stays); the next Instance makes a new one.
  static void DestroyInstance();

  MyUIManager();
  ~MyUIManager() override;

  [[nodiscard]] MyUIScene* CurrentScene() const { return mCurrentScene; }
  [[nodiscard]] MyUIPanel* CurrentPanel() const { return mCurrentPanel.get(); }
  [[nodiscard]] MyUIScene* NextScene() const { return mNextScene; }
  [[nodiscard]] MyUIPanel* NextPanel() const { return mNextPanel.get(); }
  [[nodiscard]] tw::engine::Object* Canvas() const { return mCanvas.get(); }
  [[nodiscard]] tw::engine::Object* CanvasOnTop() const { return mCanvasOnTop.get(); }
  [[nodiscard]] tw::engine::Camera* CameraUI() const { return mCameraUI.get(); }
  [[nodiscard]] const std::vector<std::shared_ptr<MyUIScene>>& ListScene() const {
    return mListScene;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<MyUIPanel>>& ListPanel() const {
    return mListPanel;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<MyUIPopup>>& ListPopup() const {
    return mListPopup;
  }
  [[nodiscard]] MyUIWaitingPopup& WaitingPopup() { return mCurrentWaitingPopup; }
  [[nodiscard]] MyUIToastNotification& ToastNotification() { return mCurrentToastNotification; }
  // The last press converted to world coordinates for a panel that asks for a touch effect.
  [[nodiscard]] const std::optional<tw::engine::Vec2>& LastTouchWorld() const {
    return mLastTouchWorld;
  }

  void ShowScene(ESceneID sceneID, EPanelID panelID);
  void ShowPanel(EPanelID panelID);
  // The new popup with its widgets found, or none for an id that has no popup.
  MyUIPopup* ShowPopup(EPopupID popupID);
  void HideAllPopups(bool isHideWaitingPopup);
  void ShowWaitingPopup(EWaitingPopupID popupID);
  void HideWaitingPopup();
  void ShowToastNotification(const std::string& content, EToastDuration duration);
  void ShowToastNotification(const std::string& content, float duration);

  void RegisterPanel(MyUIPanel* panel);
  [[nodiscard]] MyUIPanel* GetPreviousPanel();

  // Registers a scene; the scene table of the demonstration screens goes through here.
  void AddScene(std::shared_ptr<MyUIScene> scene) { mListScene.push_back(std::move(scene)); }

  // One frame of every machine, in order: touch, scene, panel, HUD, popups, toast.
  void PerFrameUpdate(float deltaTime);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void _InitScene();
  void _InitCanvas();
  void _InitCamera();
  void _InitWaitingPopup();
  void _InitToastNotification();
  [[nodiscard]] std::shared_ptr<MyUIPopup> _CreatePopup(EPopupID popupID);
  void _UpdateTouch();
  void _UpdateScene();
  void _UpdatePanel(float deltaTime);
  void _UpdateHUDPanel(float deltaTime);
  // Steps the popup in a slot; an emptied slot comes back as none.
  [[nodiscard]] std::shared_ptr<MyUIPopup> _UpdatePopup(std::shared_ptr<MyUIPopup> popup,
                                                        float deltaTime);
  static void _CollectGC();

  // The Init, Enter and Visible rows, which a panel and a HUD share; false in any other state.
  static bool StepTowardUpdate(MyUIPanel& panel);
  // The scene states of the scene machine, one per frame.
  void UnloadStep(MyUIScene& scene);
  void PosLoadStep(MyUIScene& scene);
  // Gives a widget of the top canvas ("WaitingPopup" or "ToastNotification") its root when it
  // has none: the canvas's child of that name, or one built from its template or, failing that,
  // the widget's own least structure. Then puts both roots in their drawing order.
  template <class Widget>
  void InitWidgetRoot(Widget& widget, const char* name, const char* step);
  void OrderWidgetRoots();

  tw::engine::Ref<tw::engine::Object> mCanvas;
  tw::engine::Ref<tw::engine::Object> mCanvasOnTop;
  tw::engine::Ref<tw::engine::Camera> mCameraUI;
  std::vector<std::shared_ptr<MyUIScene>> mListScene;
  std::vector<std::shared_ptr<MyUIPanel>> mListPanel;
  std::vector<std::shared_ptr<MyUIPopup>> mListPopup;
  MyUIScene* mCurrentScene = nullptr;
  MyUIScene* mNextScene = nullptr;
  std::shared_ptr<MyUIPanel> mCurrentPanel;
  std::shared_ptr<MyUIPanel> mNextPanel;
  MyUIWaitingPopup mCurrentWaitingPopup;
  MyUIToastNotification mCurrentToastNotification;
  // The release of unused resources completes as it is started; kept as the operation it was.
  struct ReleaseOperation {
    bool isDone = true;
    size_t released = 0;
  };
  std::shared_ptr<ReleaseOperation> mSceneUnloadUnusedAsset;
  std::shared_ptr<tw::engine::AsyncOperation> mSceneLoad;
  int32_t mCountPanelLoaded = 0;
  std::optional<tw::engine::Vec2> mLastTouchWorld;
  bool mPointerWasDown = false;
  std::jthread mCollector;

  static inline tw::engine::Ref<MyUIManager> mInstance;
  static inline std::mutex mSingletonLock;
};

}  // namespace Utility
