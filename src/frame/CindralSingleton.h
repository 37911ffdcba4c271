// Base of the app's long-lived managers: the first object of type T to wake becomes the instance
// and, when it is a root object, survives scene loads; any later copy removes its whole object.
// The getter never searches or creates, so code that may run before the manager woke tests for
// none. Main thread only; the lock guards the check-and-set of the instance.
#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

template <class T>
class CindralSingleton : public engine::Component {
 public:
  // The registered manager, or none (also once its object has been destroyed).
  [[nodiscard]] static T* instance() { return _instance.get(); }

 protected:
  // Managers with wake-up work of their own override RegisterInstance and call it first.
  void Awake() final { RegisterInstance(); }

  virtual void RegisterInstance() {
    std::lock_guard lock(_lock);
    if (!_instance) {
      _instance = object().template Get<T>();
      if (!object().parent() && engine::Runtime::Exists())
        engine::Runtime::Get().scenes().DontDestroyOnLoad(object());
      return;
    }
    // A copy: switched off at once, so none of its components starts or updates before the
    // object is destroyed at the end of the frame.
    duplicate_ = true;
    object().SetActive(false);
    engine::Object::Destroy(object());
  }

  // True for a copy that is removing itself.
  [[nodiscard]] bool isDuplicate() const { return duplicate_; }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  bool duplicate_ = false;
};

}  // namespace tw
