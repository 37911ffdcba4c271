// Runtime: the frame loop and the owner of scenes, tasks and delayed calls.
// A frame is: input, starts, updates, tasks and delayed calls, late updates, end-of-frame tasks,
// destruction, drawing. There is one runtime per process; components reach it by Runtime::Get().
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace tw::engine {

class Runtime {
 public:
  // `clock` gives monotonic seconds; tests pass a clock they step.
  explicit Runtime(std::function<double()> clock);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static bool Exists();

  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  [[nodiscard]] const Time& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // Only the input phase, for frames that stop while the app is in the background.
  void RunInputOnly();
  // One whole frame. `input` and `draw` phases are hooks set by the app.
  void RunFrame();
  Signal<> inputPhase;
  Signal<> drawPhase;

  // The background notice comes before frames stop, the foreground notice before the next update.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  // Asks the app to end after this frame.
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  // Marks that the picture changed, so the next frame is drawn.
  void MarkDirty() { dirty_ = true; }
  [[nodiscard]] bool TakeDirty() { return std::exchange(dirty_, false); }
  // Marks that only the pictures of moving graphics (a playing video) changed: the next frame is
  // drawn, and what lies above them may come from the copy kept of it.
  void MarkMovingDirty() { movingDirty_ = true; }
  [[nodiscard]] bool TakeMovingDirty() { return std::exchange(movingDirty_, false); }

  // --- used by Object and Component
  void RegisterLive(Component& c);
  void UnregisterLive(Component& c);
  void QueueDestroy(Object& o);
  void QueueDestroy(Component& c);
  void StartTask(Component& owner, Task task);
  void StopTasks(const Component& owner);
  void Invoke(Component& owner, double seconds, std::function<void()> call, bool realTime);
  void CancelInvokes(const Component& owner);
  // Runs pending Start hooks now (after a scene load).
  void RunStarts();
  // Logs an exception that left a hook and carries on.
  static void ReportException(const char* where, std::exception_ptr e);

  // --- used by the task machinery
  void SuspendCurrent(std::coroutine_handle<Task::promise_type> h, TaskWait wait);
  [[nodiscard]] long frame() const { return time_.frameCount; }
  // True while a phase of RunFrame is running hooks.
  [[nodiscard]] bool inPhase() const { return phaseDepth_ > 0; }

 private:
  void AdvanceTime();
  void RunUpdates(bool late);
  void RunTasks(bool endOfFrame);
  void RunInvokes();
  void RunDestroys();
  void Resume(TaskEntry& entry);

  std::function<double()> clock_;
  double startSeconds_ = 0;
  double lastSeconds_ = 0;
  Time time_;
  SceneManager scenes_;
  std::vector<Component*> live_;  // nulled on unregister, compacted between passes
  bool liveDirty_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  struct Delayed {
    Ref<Component> owner;
    double due;
    bool realTime;
    std::function<void()> call;
  };
  std::vector<Delayed> delayed_;
  TaskEntry* resuming_ = nullptr;
  int phaseDepth_ = 0;
  template <class Fn>
  void Phase(Fn&& fn);
  void CompactTasks();
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool dirty_ = true;
  bool movingDirty_ = false;
};

// One scheduled root task and what it waits for.
struct TaskEntry {
  Ref<Component> owner;
  Task::Handle root;
  std::coroutine_handle<> resumePoint;  // the innermost suspended frame
  TaskWait wait;
  bool finished = false;
  ~TaskEntry() {
    if (root) root.destroy();
  }
};

}  // namespace tw::engine
