// SceneManager: scenes by name. A load destroys the old scene (objects kept aside survive),
// builds, wakes and enables the new one, raises `sceneLoaded`, and then runs the starts.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

namespace tw::engine {

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous load; the scene switches at a later frame.
class AsyncOperation {
 public:
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] float progress() const { return progress_; }
  // While false, the load stops at 0.9 and waits.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string sceneName_;
  int framesLeft_ = 2;
  bool done_ = false;
  float progress_ = 0;
};

// The loaded scenes, held inline: the active scene and the kept objects' scene at most.
class LoadedScenes {
 public:
  void push_back(Scene* scene) { scenes_[size_++] = scene; }
  [[nodiscard]] Scene* const* begin() const { return scenes_.data(); }
  [[nodiscard]] Scene* const* end() const { return scenes_.data() + size_; }
  [[nodiscard]] size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] Scene* operator[](size_t i) const { return scenes_[i]; }

 private:
  std::array<Scene*, 2> scenes_{};
  size_t size_ = 0;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Scenes get build indices in the order they are registered.
  void Register(const std::string& name, SceneBuilder builder);

  // Loads at once; false when no scene has that name (the current scene stays).
  bool LoadScene(const std::string& name);
  // Loads over the next frames; none when no scene has that name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  [[nodiscard]] Scene* activeScene() const { return active_.get(); }
  // The scene that holds the objects kept across loads.
  [[nodiscard]] Scene& persistentScene() { return *persistent_; }
  // Moves a root object out of its scene so that it survives scene loads.
  void DontDestroyOnLoad(Object& root);
  // The active scene first, then the kept objects.
  [[nodiscard]] LoadedScenes loadedScenes() const;

  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : loadedScenes())
      for (auto& r : s->roots())
        if (auto* t = r->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
      for (auto& r : s->roots()) r->GetAllInChildren<T>(out, includeInactive);
    return out;
  }
  [[nodiscard]] Object* FindWithTag(std::string_view tag) const;
  // A root object of any loaded scene by name, then any object by name.
  [[nodiscard]] Object* FindObject(std::string_view name) const;

  Signal<Scene&> sceneLoaded;

  // Called by the runtime once per frame to advance asynchronous loads.
  void StepAsyncLoads();
  // Runs a load that was asked for inside a frame phase.
  void RunDeferredLoad();
  // Destroys every scene; used at shutdown.
  void UnloadAll();

 private:
  struct Entry {
    SceneBuilder builder;
    int buildIndex;
  };
  std::map<std::string, Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  int loadDepth_ = 0;
  std::optional<std::string> deferred_;

  void DoLoad(const std::string& name);
};

}  // namespace tw::engine
