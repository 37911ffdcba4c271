// Component: behaviour attached to an Object. The engine calls the life-cycle hooks:
// Awake once when the object first becomes active, OnEnable/OnDisable as it is switched on and off,
// Start once before the first Update, then Update and LateUpdate each frame while enabled.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw::engine {

class Object;

class Component : public Lived {
 public:
  ~Component() override;

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy of a loaded scene.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // Starts a task owned by this component: it runs at once up to its first wait.
  // Refused (the task is dropped) while the component is not active and enabled.
  void StartTask(Task task);
  // Ends every task this component owns.
  void StopAllTasks();
  // A delayed call: runs once after `seconds` of game time (or real time), unless this component
  // is destroyed first. Unlike a task it survives deactivation.
  void Invoke(double seconds, std::function<void()> call, bool realTime = false);
  void CancelInvokes();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Runtime;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool destroyHookRan_ = false;
};

}  // namespace tw::engine
