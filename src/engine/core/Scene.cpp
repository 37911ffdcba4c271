/*
 * Owns a scene's root objects and moves that ownership in and out, keeping each root's scene_ link
 * in step with the list that holds it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace tw::engine {

Scene::~Scene() {
  // Cleared first, so destroy hooks see isLoaded() as false.
  loaded_ = false;
  // Each root runs its destroy hooks while the rest of the scene still stands.
  while (!roots_.empty()) roots_.back()->DestroyNow();
}

Object& Scene::CreateRoot(std::string name) {
  auto root = std::make_unique<Object>(std::move(name));
  Object& ref = *root;
  // Adopted before activation, so wake hooks find the object already in its scene.
  AdoptRoot(std::move(root));
  if (ref.activeInHierarchy()) ref.PropagateActivation(true);
  return ref;
}

Object* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Object> root, int index) {
  root->scene_ = this;
  root->parent_ = nullptr;
  // With three roots, index 1 inserts before the second, while -1 or 3 appends.
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(std::move(root));
  else
    roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<Object> Scene::ReleaseRoot(Object& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
  // A root that is not in this scene yields null and changes nothing.
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

}  // namespace tw::engine
