// The callback queue of the play scene: the console core calls its notices from its own threads,
// and this component runs them on the main thread, once per frame, in the order they came.
// InputStringDelegateInManagedCode may be called from any thread; everything else runs on the
// main thread. A notice that arrives while no queue component lives is dropped.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

class DelegateHandler : public engine::Component {
 public:
  // The handler to run, and the entry that the core calls with it.
  using InputStringDelegate = void (*)(const char* str);
  using InputManagedStringDelegate = void (*)(InputStringDelegate fnc, const char* str);
  using Registration = void (*)(InputStringDelegate fnc, InputManagedStringDelegate cb);

  // The queue component that woke last, while it lives.
  [[nodiscard]] static DelegateHandler* Instance() { return instance.get(); }

  // Any thread: queues fnc(str) for the main thread; the text is copied.
  static void InputStringDelegateInManagedCode(InputStringDelegate fnc, const char* str);

  // Hands `funcCS` and the queue's entry to `registration`; both stay valid for the process.
  [[nodiscard]] bool AddCallBack(Registration registration, InputStringDelegate funcCS);

  // Calls waiting now; for tests and diagnostics.
  [[nodiscard]] static size_t PendingCount();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Call {
    InputStringDelegate fnc;
    std::string str;
  };
  static inline engine::Ref<DelegateHandler> instance;
  // The queue is class-wide, as the core holds a plain function pointer; `open` is false while no
  // component can drain it, so late notices are not kept.
  static inline std::mutex lock_;
  static inline std::vector<Call> m_acctionNeedRun;
  static inline bool open_ = false;
  std::vector<Call> running_;
  std::vector<std::pair<Registration, InputStringDelegate>> m_DelegateHandlePreventGCList;
};

}  // namespace tw
