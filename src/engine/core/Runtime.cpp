/*
 * Drives one frame as a fixed row of phases over shared lists of live components, tasks, delayed
 * calls and queued destructions. Hooks may change those lists while they are being walked, so
 * walks go by index or over a moved-out batch, and unregistering only nulls a slot. A task runs
 * inside Resume until SuspendCurrent records its next wait, and RunTasks later tests that wait.
 * Component hooks, task bodies and delayed calls have their exceptions logged one by one, so a
 * failing one does not stop the others. A scene load asked for inside a phase runs when the
 * outermost phase ends.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Object.h"

namespace tw::engine {

namespace {
Runtime* gRuntime = nullptr;
}

Runtime::Runtime(std::function<double()> clock) : clock_(std::move(clock)) {
  if (gRuntime) throw std::logic_error("only one Runtime may exist");
  gRuntime = this;
  // Both marks start at the same reading, so the first frame's delta counts from construction, not
  // from the clock's zero.
  startSeconds_ = lastSeconds_ = clock_();
}

Runtime::~Runtime() {
  quitting_ = true;
  // The scenes are emptied here rather than by the member destructors, because scenes_ is declared
  // before live_ and the queues and would outlive them. gRuntime is cleared last, so hooks that
  // run during the unload can still call Get().
  tasks_.clear();
  delayed_.clear();
  scenes_.UnloadAll();
  gRuntime = nullptr;
}

Runtime& Runtime::Get() {
  if (!gRuntime) throw std::logic_error("no Runtime");
  return *gRuntime;
}
bool Runtime::Exists() { return gRuntime != nullptr; }

void Runtime::ReportException(const char* where, std::exception_ptr e) {
  try {
    // Rethrowing is the way to reach the type behind an exception_ptr; anything not derived from
    // std::exception is logged without a text.
    std::rethrow_exception(std::move(e));
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "[engine] exception in %s: %s\n", where, ex.what());
  } catch (...) {
    std::fprintf(stderr, "[engine] unknown exception in %s\n", where);
  }
}

template <class Fn>
void Runtime::Phase(Fn&& fn) {
  // Phases can nest, so a depth is counted instead of a flag; a deferred load must not swap scenes
  // while an outer phase still runs hooks.
  ++phaseDepth_;
  fn();
  --phaseDepth_;
  if (phaseDepth_ == 0) scenes_.RunDeferredLoad();
}

void Runtime::AdvanceTime() {
  double now = clock_();
  // A clock that steps back counts as no time passed. Example: with 0.3 real seconds, a
  // maximumDeltaTime of 0.1 and a timeScale of 0.5, unscaledDeltaTime is 0.3 and deltaTime is
  // 0.05.
  double real = std::max(0.0, now - lastSeconds_);
  lastSeconds_ = now;
  time_.unscaledDeltaTime = real;
  time_.realtimeSinceStartup = now - startSeconds_;
  time_.deltaTime = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
}

void Runtime::RunInputOnly() {
  Phase([&] { inputPhase.Raise(); });
}

void Runtime::RunFrame() {
  AdvanceTime();
  Phase([&] { inputPhase.Raise(); });
  Phase([&] { scenes_.StepAsyncLoads(); });
  Phase([&] { RunStarts(); });
  Phase([&] { RunUpdates(false); });
  Phase([&] { RunTasks(false); });
  Phase([&] { RunInvokes(); });
  Phase([&] { RunUpdates(true); });
  Phase([&] { RunTasks(true); });
  // Destruction comes before CompactTasks, so tasks stopped by it are freed in the same frame, and
  // before drawing, so the picture no longer holds the destroyed objects.
  Phase([&] { RunDestroys(); });
  CompactTasks();
  Phase([&] { drawPhase.Raise(); });
}

void Runtime::NotifyApplicationPause(bool paused) {
  Phase([&] {
    // The size is read again on each step, so a component registered by one of these hooks is
    // notified too.
    for (size_t i = 0; i < live_.size(); ++i) {
      Component* c = live_[i];
      if (!c || !c->live_) continue;
      try {
        c->OnApplicationPause(paused);
      } catch (...) {
        ReportException("OnApplicationPause", std::current_exception());
      }
    }
  });
}

void Runtime::NotifyApplicationQuit() {
  quitting_ = true;
  Phase([&] {
    for (size_t i = 0; i < live_.size(); ++i) {
      Component* c = live_[i];
      if (!c || !c->live_) continue;
      try {
        c->OnApplicationQuit();
      } catch (...) {
        ReportException("OnApplicationQuit", std::current_exception());
      }
    }
  });
}

void Runtime::RegisterLive(Component& c) {
  live_.push_back(&c);
  // A component that is enabled again after its Start has run is not queued a second time.
  if (!c.started_) pendingStart_.emplace_back(&c);
  MarkDirty();
}

void Runtime::UnregisterLive(Component& c) {
  auto it = std::find(live_.begin(), live_.end(), &c);
  if (it != live_.end()) {
    *it = nullptr;
    // Erasing the slot here would shift the components behind it under a walk in progress;
    // RunUpdates removes the nulls after its pass.
    liveDirty_ = true;
  }
  MarkDirty();
}

void Runtime::RunStarts() {
  // Start may enable further components, which land in the fresh pendingStart_; looping until it
  // is empty starts them within this call.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component disabled before its turn is dropped with started_ still false, so RegisterLive
      // queues it again when it is next enabled.
      if (!c || c->started_ || !c->live_) continue;
      // Set before the call, so a Start that throws is not tried again.
      c->started_ = true;
      try {
        c->Start();
      } catch (...) {
        ReportException("Start", std::current_exception());
      }
    }
  }
}

void Runtime::RunUpdates(bool late) {
  // The count is fixed up front: components registered during the pass sit behind it and wait for
  // the next one.
  size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    // A component enabled this frame starts next frame, before its first update.
    if (!c || !c->live_ || !c->started_ || c->destroyed_) continue;
    try {
      late ? c->LateUpdate() : c->Update();
    } catch (...) {
      ReportException(late ? "LateUpdate" : "Update", std::current_exception());
    }
  }
  if (liveDirty_) {
    std::erase(live_, nullptr);
    liveDirty_ = false;
  }
}

// --- tasks

void Runtime::StartTask(Component& owner, Task task) {
  if (!task.Valid()) return;
  if (!owner.isActiveAndEnabled()) return;  // like an inactive owner: the task never runs
  auto entry = std::make_unique<TaskEntry>();
  entry->owner = Ref<Component>(&owner);
  // The entry now owns the coroutine frame and destroys it; without Release the frame would die
  // with the local task.
  entry->root = task.Release();
  // Must be set before the first resume, since nested tasks copy the entry from their parent's
  // promise and SuspendCurrent finds it there.
  entry->root.promise().entry = entry.get();
  entry->resumePoint = entry->root;
  TaskEntry& ref = *entry;
  tasks_.push_back(std::move(entry));
  Resume(ref);
}

void Runtime::Resume(TaskEntry& entry) {
  // A running task may start another one, which resumes inside this call, so the outer entry is
  // put back afterwards.
  TaskEntry* previous = resuming_;
  resuming_ = &entry;
  // Cleared before resuming, because the task writes its next wait into the entry while it runs.
  entry.wait = {};
  auto point = entry.resumePoint;
  point.resume();
  resuming_ = previous;
  if (entry.root.done()) entry.finished = true;
}

void Runtime::SuspendCurrent(std::coroutine_handle<Task::promise_type> h, TaskWait wait) {
  TaskEntry* entry = h.promise().entry;
  if (!entry) {
    std::fprintf(stderr, "[engine] a wait outside a started task is ignored\n");
    return;
  }
  // Stamps the frame so that a NextFrame wait begun in frame 7's update is passed over by frame
  // 7's task pass and resumes in frame 8.
  wait.frame = time_.frameCount;
  entry->wait = std::move(wait);
  // The waiting frame may be a nested child, so the next resume goes straight to it and not to the
  // root.
  entry->resumePoint = h;
}

// Only marks the entries, because the caller may itself be one of these tasks; CompactTasks frees
// the frames later.
void Runtime::StopTasks(const Component& owner) {
  for (auto& e : tasks_)
    if (!e->finished && e->owner.get() == &owner) e->finished = true;
}

void Runtime::RunTasks(bool endOfFrame) {
  // Tasks started during the pass have already run up to their first wait and are not looked at
  // until a later pass.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    TaskEntry& e = *tasks_[i];
    if (e.finished) continue;
    Component* owner = e.owner.get();
    if (!owner || !owner->isActiveAndEnabled()) {
      e.finished = true;
      continue;
    }
    const TaskWait& w = e.wait;
    bool ready = false;
    try {
      switch (w.kind) {
        case TaskWait::Kind::None:
          ready = false;
          break;
        case TaskWait::Kind::NextFrame:
          ready = !endOfFrame && time_.frameCount > w.frame;
          break;
        case TaskWait::Kind::EndOfFrame:
          ready = endOfFrame;
          break;
        case TaskWait::Kind::GameTime:
          // Seconds(0.5) begun at game time 10 gives a deadline of 10.5, met in the first normal
          // pass at or after it.
          ready = !endOfFrame && time_.time >= w.until;
          break;
        case TaskWait::Kind::RealTime:
          ready = !endOfFrame && time_.realtimeSinceStartup >= w.until;
          break;
        case TaskWait::Kind::Predicate:
          // The tests before it keep the condition from being called in the frame where the wait
          // began or in the end-of-frame pass.
          ready = !endOfFrame && time_.frameCount > w.frame && w.ready && w.ready();
          break;
      }
    } catch (...) {
      ReportException("task condition", std::current_exception());
      // A condition that throws ends its task instead of being asked again next frame.
      e.finished = true;
      continue;
    }
    if (ready) Resume(e);
  }
}

void Runtime::CompactTasks() {
  // Freeing frames while a task is executing could destroy the very coroutine that is running.
  if (resuming_) return;
  // Destroying a frame may run destructors that start or stop tasks: take them out first.
  std::vector<std::unique_ptr<TaskEntry>> ended;
  for (auto& e : tasks_)
    if (e->finished) ended.push_back(std::move(e));
  std::erase(tasks_, nullptr);
  ended.clear();
}

// --- delayed calls

void Runtime::Invoke(Component& owner, double seconds, std::function<void()> call, bool realTime) {
  // The deadline is fixed on the chosen clock now: 3 seconds asked at time 12 fall due at 15, and
  // a negative delay counts as zero.
  double base = realTime ? time_.realtimeSinceStartup : time_.time;
  delayed_.push_back(
      {Ref<Component>(&owner), base + std::max(0.0, seconds), realTime, std::move(call)});
}

void Runtime::CancelInvokes(const Component& owner) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.owner.get() == &owner; });
}

void Runtime::RunInvokes() {
  // Due calls are moved out first, so a call may use Invoke freely; what it adds waits for the
  // next frame. They run in the order they were added, not by deadline: calls due at 5 and then 3,
  // both found at time 6, run in that order.
  std::vector<Delayed> due;
  for (auto& d : delayed_) {
    if (!d.owner) continue;
    double now = d.realTime ? time_.realtimeSinceStartup : time_.time;
    if (now >= d.due) due.push_back(std::move(d));
  }
  std::erase_if(delayed_, [](const Delayed& d) { return !d.owner || !d.call; });
  for (auto& d : due) {
    // Checked again because an earlier call in this batch may have ended the owner.
    if (!d.owner) continue;
    try {
      d.call();
    } catch (...) {
      ReportException("delayed call", std::current_exception());
    }
  }
}

// --- destruction

void Runtime::QueueDestroy(Object& o) { destroyObjects_.emplace_back(&o); }
void Runtime::QueueDestroy(Component& c) { destroyComponents_.emplace_back(&c); }

void Runtime::RunDestroys() {
  // Hooks may queue more destructions, so rounds repeat until both queues are empty, with
  // components before objects in each round.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->live_) {
        // Cleared before the hooks run, so OnDisable already sees the component out of the live
        // list and its tasks stopped.
        c->live_ = false;
        UnregisterLive(*c);
        StopTasks(*c);
        try {
          c->OnDisable();
        } catch (...) {
          ReportException("OnDisable", std::current_exception());
        }
      }
      // OnDestroy is paired with a wake that did happen, and the flag keeps it from running twice.
      if (c->awoken_ && !c->destroyHookRan_) {
        c->destroyHookRan_ = true;
        try {
          c->OnDestroy();
        } catch (...) {
          ReportException("OnDestroy", std::current_exception());
        }
      }
      Object& o = c->object();
      auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(o.components());
      // Erasing the owning pointer deletes the component, so c must not be used after this.
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects)
      if (Object* o = ref.get()) o->DestroyNow();
  }
}

// --- the task machinery's hooks

void Task::promise_type::unhandled_exception() {
  Runtime::ReportException("task", std::current_exception());
  // This runs before the final suspend, where FinalAwaiter sees the finished entry and does not
  // continue the parent task.
  if (entry) entry->finished = true;
}

namespace detail {
void Suspend(std::coroutine_handle<Task::promise_type> h, TaskWait wait) {
  Runtime::Get().SuspendCurrent(h, std::move(wait));
}
double GameTimeNow() { return Runtime::Get().time().time; }
double RealTimeNow() { return Runtime::Get().time().realtimeSinceStartup; }
bool EntryFinished(const TaskEntry* entry) { return entry && entry->finished; }
}  // namespace detail

}  // namespace tw::engine
