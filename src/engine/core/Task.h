// Tasks: C++20 coroutines owned by a component and resumed by the frame loop.
// A task runs at once up to its first wait, and ends when its owner is deactivated or destroyed.
// Main thread only.
//
//   Task AudioController::CrossFade(Clip next) {
//     FadeDown(fadeTime);
//     co_await Seconds(fadeTime);
//     ...
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace tw::engine {

class TaskScheduler;
struct TaskEntry;

// What a suspended task waits for; the scheduler checks it each frame.
struct TaskWait {
  enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Predicate };
  Kind kind = Kind::None;
  double until = 0;             // GameTime / RealTime deadline
  std::function<bool()> ready;  // Predicate
  long frame = 0;               // frame in which the wait began
};

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the awaiting parent task, if nested
    TaskEntry* entry = nullptr;            // the scheduled root this frame belongs to

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await child: runs the child in place, the parent continues when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().entry = parent.promise().entry;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Records the wait on the root entry of the suspending task; defined in Runtime.cpp.
void Suspend(std::coroutine_handle<Task::promise_type> h, TaskWait wait);
double GameTimeNow();
double RealTimeNow();
bool EntryFinished(const TaskEntry* entry);
}  // namespace detail

// A task that ended by an exception does not hand control back to its parent.
inline std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto next = h.promise().continuation;
  if (!next || detail::EntryFinished(h.promise().entry)) return std::noop_coroutine();
  return next;
}

// The basic waits. Each is an awaitable valid only inside a Task.
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    detail::Suspend(h, std::move(wait));
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's task pass.
inline WaitAwaiter NextFrame() { return {TaskWait{TaskWait::Kind::NextFrame}}; }
// Waits until the end of this frame, after the late updates.
inline WaitAwaiter EndOfFrame() { return {TaskWait{TaskWait::Kind::EndOfFrame}}; }
// Waits this many seconds of game time (scaled, stops with the time scale).
inline WaitAwaiter Seconds(double seconds) {
  return {TaskWait{TaskWait::Kind::GameTime, detail::GameTimeNow() + seconds}};
}
// Waits this many seconds of real time.
inline WaitAwaiter RealSeconds(double seconds) {
  return {TaskWait{TaskWait::Kind::RealTime, detail::RealTimeNow() + seconds}};
}
// Waits, frame by frame, until the condition holds; checked first on the next frame.
inline WaitAwaiter Until(std::function<bool()> condition) {
  return {TaskWait{TaskWait::Kind::Predicate, 0, std::move(condition)}};
}

}  // namespace tw::engine
