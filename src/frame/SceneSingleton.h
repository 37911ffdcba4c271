// A lazily creating singleton base: the getter finds the one object of type T in the loaded
// scenes, or makes one that survives scene loads, and answers none for good once an object of T
// has been destroyed (the app is quitting). No manager of the app derives from it.
// Main thread only; the lock guards the check-and-set of the instance.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "platform/Log.h"

namespace tw {

template <class T>
class SceneSingleton : public engine::Component {
 public:
  [[nodiscard]] static T* Instance() {
    if (applicationIsQuitting) {
      platform::Log(platform::LogLevel::Warning, "Singleton",
                    "[Singleton] Instance '" + TypeName() +
                        "' already destroyed on application quit. Won't create again - returning "
                        "null.");
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (T* held = _instance.get()) return held;
    if (!engine::Runtime::Exists()) return nullptr;
    auto& scenes = engine::Runtime::Get().scenes();
    auto found = scenes.template FindObjectsOfType<T>(true);
    if (found.size() > 1) {
      platform::Log(platform::LogLevel::Error, "Singleton",
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
      _instance = found.front();
      return found.front();
    }
    if (found.empty()) {
      Object* root = CreateRoot(scenes);
      if (!root) return nullptr;
      root->SetName("[Singleton] " + TypeName());
      T& made = root->template Add<T>();
      _instance = &made;
      scenes.DontDestroyOnLoad(*root);
      platform::Log(platform::LogLevel::Info, "Singleton",
                    "[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                        root->name() + "' was created with DontDestroyOnLoad.");
      return &made;
    }
    _instance = found.front();
    platform::Log(platform::LogLevel::Info, "Singleton",
                  "[Singleton] Using instance already created: " + found.front()->object().name());
    return found.front();
  }

  // Forgets that the app was quitting; for a fresh start within one process.
  static void ResetQuitting() { applicationIsQuitting = false; }

 protected:
  using Object = engine::Object;

  void Awake() override { PersistAcrossScenes(); }
  void OnDestroy() override { MarkQuitting(); }

  virtual void PersistAcrossScenes() {
    if (!object().parent() && engine::Runtime::Exists())
      engine::Runtime::Get().scenes().DontDestroyOnLoad(object());
  }
  virtual void MarkQuitting() { applicationIsQuitting = true; }

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    size_t at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
  }
  static Object* CreateRoot(engine::SceneManager& scenes) {
    if (auto* scene = scenes.activeScene()) return &scene->CreateRoot("[Singleton]");
    return &scenes.persistentScene().CreateRoot("[Singleton]");
  }

  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace tw
