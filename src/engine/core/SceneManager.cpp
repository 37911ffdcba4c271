/*
 * Replaces the active scene by name while a second, persistent scene carries its objects across
 * loads. Direct, deferred and asynchronous loads all end in DoLoad, which looks the name up
 * without a check, so LoadScene and LoadSceneAsync refuse unknown names beforehand. The runtime
 * drives the waiting loads through StepAsyncLoads and RunDeferredLoad.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace tw::engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  persistent_->loaded_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
  // Same order as in a load: the active scene's objects go while the kept ones still exist.
  active_.reset();
  if (persistent_) {
    persistent_->loaded_ = false;
    persistent_.reset();
  }
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  int index = static_cast<int>(registry_.size());
  // Registering a name again replaces its builder but keeps its index: after A (0) and B (1), a
  // new A stays 0.
  if (auto it = registry_.find(name); it != registry_.end()) index = it->second.buildIndex;
  registry_[name] = {std::move(builder), index};
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!registry_.contains(name)) return false;
  // Inside a frame phase the caller may belong to the old scene: swap once the phase is over.
  if (Runtime::Exists() && Runtime::Get().inPhase()) {
    // There is one slot, so a later request in the same phase replaces an earlier one.
    deferred_ = name;
    return true;
  }
  DoLoad(name);
  return true;
}

void SceneManager::RunDeferredLoad() {
  if (!deferred_) return;
  // Emptied before loading, so a request made during the load is not wiped afterwards.
  std::string name = std::move(*deferred_);
  deferred_.reset();
  DoLoad(name);
}

void SceneManager::DoLoad(const std::string& name) {
  auto it = registry_.find(name);
  ++loadDepth_;
  // The old scene goes first, so its objects' destroy hooks see the kept objects.
  active_.reset();
  active_ = std::make_unique<Scene>(name, it->second.buildIndex);
  Scene& scene = *active_;
  try {
    it->second.builder(scene);
  } catch (...) {
    // A failing builder does not cancel the load; the scene goes on with the roots made so far.
    Runtime::ReportException("scene builder", std::current_exception());
  }
  // Set before the roots wake, so their hooks see a loaded scene.
  scene.loaded_ = true;
  // A root may move itself out of the scene while it wakes (a kept manager): walk a copy.
  std::vector<Ref<Object>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& ref : roots) {
    Object* root = ref.get();
    // Tested at each root's turn, because a root woken earlier may have destroyed or deactivated
    // this one.
    if (root && root->activeSelf() && root->activeInHierarchy()) root->PropagateActivation(true);
  }
  --loadDepth_;
  try {
    sceneLoaded.Raise(scene);
  } catch (...) {
    Runtime::ReportException("sceneLoaded", std::current_exception());
  }
  if (Runtime::Exists()) {
    Runtime::Get().RunStarts();
    Runtime::Get().MarkDirty();
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!registry_.contains(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  pending_.push_back(op);
  return op;
}

void SceneManager::StepAsyncLoads() {
  if (pending_.empty()) return;
  // Only the front load advances, so one held back by allowSceneActivation also holds those behind
  // it. With framesLeft_ at 2, the first step reports 0.5, the second 0.9, and the third loads.
  auto op = pending_.front();
  if (op->framesLeft_ > 0) {
    --op->framesLeft_;
    op->progress_ = op->framesLeft_ > 0 ? 0.5f : 0.9f;
    return;
  }
  if (!op->allowSceneActivation) {
    op->progress_ = 0.9f;
    return;
  }
  // Taken off the queue before loading, since hooks may add new loads; the local op keeps it
  // alive.
  pending_.erase(pending_.begin());
  DoLoad(op->sceneName_);
  op->progress_ = 1;
  op->done_ = true;
}

void SceneManager::DontDestroyOnLoad(Object& object) {
  // Ownership of a tree lies with its root, so passing a child keeps its whole tree.
  Object* root = &object;
  while (root->parent()) root = root->parent();
  Scene* from = root->scene();
  if (!from || from == persistent_.get()) return;
  auto owned = from->ReleaseRoot(*root);
  if (owned) persistent_->AdoptRoot(std::move(owned));
}

LoadedScenes SceneManager::loadedScenes() const {
  LoadedScenes out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

namespace {
Object* FindTagged(Object& o, std::string_view tag) {
  // A parent is tested before its children, and inactive objects are passed over.
  if (o.tag == tag && o.activeInHierarchy()) return &o;
  for (auto& c : o.children())
    if (auto* f = FindTagged(*c, tag)) return f;
  return nullptr;
}
}  // namespace

Object* SceneManager::FindWithTag(std::string_view tag) const {
  for (Scene* s : loadedScenes())
    for (auto& r : s->roots())
      if (auto* f = FindTagged(*r, tag)) return f;
  return nullptr;
}

Object* SceneManager::FindObject(std::string_view name) const {
  // Roots of both scenes are tried before any deeper search, so a kept root wins over a nested
  // object of the same name in the active scene.
  for (Scene* s : loadedScenes())
    if (auto* r = s->FindRoot(name)) return r;
  for (Scene* s : loadedScenes())
    for (auto& r : s->roots())
      if (auto* f = r->FindDeep(name)) return f;
  return nullptr;
}

}  // namespace tw::engine
