/*
 * Changes scenes in two halves. The first half updates the stack, puts the next scene's data in
 * currentSceneData_ and starts Transition::LoadLevel. The second half begins when the runtime
 * raises sceneLoaded: Settle waits, finds the new BaseGameScene and passes it the data left there.
 * The data must therefore be in place before the load starts.
 */
#include "frame/SceneController.h"

#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventSystem.h"
#include "frame/AudioController.h"
#include "frame/BaseGameDialog.h"
#include "frame/EventSystemV2.h"
#include "frame/Transition.h"
#include "platform/Log.h"

namespace tw {

std::optional<std::string> SceneController::GetLastSceneName() const {
  if (sceneStack_.empty()) return std::nullopt;
  return sceneStack_.back().sceneName;
}

void SceneController::DestroyLastScene() {
  if (!sceneStack_.empty()) sceneStack_.pop_back();
}

void SceneController::PushScene(std::string_view sceneName, const CustomData& data, float duration,
                                engine::Color color) {
  auto* active = engine::Runtime::Get().scenes().activeScene();
  // Saves the outgoing scene's data, so it must come before currentSceneData_ is overwritten. If A
  // is shown with data a and pushes B with b, the stack gains {A, a}; the pop from B restores a
  // and loads A.
  sceneStack_.push_back({active ? active->name() : std::string(), currentSceneData_});
  currentSceneData_ = data;
  Transition::LoadLevel(sceneName, duration, color, AudioController::instance());
}

void SceneController::ChangeScene(std::string_view sceneName, const CustomData& data) {
  // The stack is left alone: if A pushes B and B changes to C, a pop from C returns to A.
  currentSceneData_ = data;
  Transition::LoadLevel(sceneName, kDefaultDuration, engine::Color::Black(),
                        AudioController::instance());
}

void SceneController::PopScene() {
  if (sceneStack_.empty()) return;
  SceneStackItem item = std::move(sceneStack_.back());
  sceneStack_.pop_back();
  currentSceneData_ = item.sceneData;
  Transition::LoadLevel(item.sceneName, kDefaultDuration, engine::Color::Black(),
                        AudioController::instance());
}

void SceneController::OnEnable() {
  loadedListener_ = engine::Runtime::Get().scenes().sceneLoaded.Add(
      engine::BindFn<void(engine::Scene&)>(this, [this](engine::Scene& s) { OnSceneLoaded(s); }));
}

void SceneController::OnDisable() {
  // At shutdown the runtime, and its signal with it, may be gone before this component.
  if (engine::Runtime::Exists())
    engine::Runtime::Get().scenes().sceneLoaded.Remove(loadedListener_);
}

void SceneController::Start() {
  auto* active = engine::Runtime::Get().scenes().activeScene();
  // A scene already active when this manager starts is settled by hand, for build index 0 only.
  // Should sceneLoaded be raised for it as well, OnSceneLoaded stops the first Settle before
  // starting another.
  if (active && active->buildIndex() == 0) OnSceneLoaded(*active);
}

void SceneController::OnSceneLoaded(engine::Scene& /*scene*/) {
  // The scene before may still be settling: its second is over, so OnLoaded runs once.
  StopAllTasks();
  try {
    StartTask(Settle());
  } catch (...) {
    engine::Runtime::ReportException("scene settle", std::current_exception());
  }
}

engine::Task SceneController::Settle() {
  auto& scenes = engine::Runtime::Get().scenes();
  engine::EventSystem* events = scenes.FindObjectOfType<engine::EventSystem>(true);
  if (!events) {
    auto* active = scenes.activeScene();
    engine::Object& holder = active ? active->CreateRoot("EventSystem")
                                    : scenes.persistentScene().CreateRoot("EventSystem");
    events = &holder.Add<EventSystemV2>();
  }
  engine::InputModule* module = scenes.FindObjectOfType<engine::InputModule>(true);
  if (!module) {
    module = &events->object().Add<engine::InputModule>();
    module->alwaysActive = true;
  }
  // The scene and its objects can go away during the wait or inside OnLoaded, so both are held by
  // Ref and tested again before input is turned back on.
  engine::Ref<engine::EventSystem> eventsRef(events);
  engine::Ref<engine::InputModule> moduleRef(module);
  events->inputEnabled = false;
  module->SetEnabled(false);

  co_await engine::Seconds(kSettleSeconds);

  BaseGameScene* found = nullptr;
  if (auto* active = scenes.activeScene())
    for (auto& root : active->roots())
      if (root->tag == "Canvas") {
        // The canvas is activated before the lookup. The search ends at the first root tagged
        // Canvas even if it carries no BaseGameScene; the wider search below then takes over.
        root->SetActive(true);
        found = root->Get<BaseGameScene>();
        break;
      }
  if (!found)
    for (BaseGameScene* any : scenes.FindObjectsOfType<BaseGameScene>())
      if (!dynamic_cast<BaseGameDialog*>(any)) {
        // Dialogs can turn up in this search too and are passed over, so that none becomes the
        // current scene.
        found = any;
        break;
      }
  if (found) {
    // Set before OnLoaded, so code called from there already gets this scene from
    // CurrentGameScene.
    currentGameScene = found;
    // A scene whose load step throws must not leave the UI deaf for the rest of the run.
    try {
      found->OnLoaded(currentSceneData_);
      // OnLoaded may have loaded another scene or removed this one.
      if (currentGameScene) currentGameScene->OnBecomeForeground();
    } catch (...) {
      engine::Runtime::ReportException("scene loaded", std::current_exception());
    }
  }
  // Reached with or without a scene found, so a scene lacking a BaseGameScene gets its input back
  // as well.
  if (eventsRef) eventsRef->inputEnabled = true;
  if (moduleRef) moduleRef->SetEnabled(true);
}

}  // namespace tw
