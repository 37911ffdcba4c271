/*
 * Maintains a tree in which each Object owns its children and components, and keeps component
 * hooks in step with it. SetParent and SetActive compare activeInHierarchy before and after the
 * change, and PropagateActivation then walks down the subtree to run Awake, OnEnable or OnDisable.
 * Destroy marks its target and queues it with the Runtime, while DestroyNow runs the last hooks
 * and frees the subtree.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace tw::engine {

namespace {
// Reports what a hook throws instead of passing it on, so one failing component does not cut short
// the walk over the others.
template <class Fn>
void Guarded(const char* where, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    Runtime::ReportException(where, std::current_exception());
  }
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  EndLife();
  // Children and components go first, while their parent is still whole.
  children_.clear();
  components_.clear();
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

Object& Object::AddChild(std::string name) {
  auto child = std::make_unique<Object>(std::move(name));
  child->parent_ = this;
  Object& ref = *child;
  children_.push_back(std::move(child));
  if (activeInHierarchy()) ref.PropagateActivation(true);
  return ref;
}

// Hands ownership to the caller, who must store the result: dropping it deletes this object.
std::unique_ptr<Object> Object::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
  }
  if (scene_) {
    Scene* s = scene_;
    auto owned = s->ReleaseRoot(*this);
    scene_ = nullptr;
    return owned;
  }
  return nullptr;
}

void Object::SetParent(Object* newParent) {
  if (newParent == parent_ && newParent) {
    SetAsLastSibling();
    return;
  }
  // Refusing the object itself and its descendants keeps the tree free of cycles.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // Activity and scene are read before detaching, since a detached object reaches neither its old
  // parents nor the scene.
  bool wasActive = activeInHierarchy();
  Scene* targetScene = newParent ? nullptr : scene();
  auto owned = DetachFromParent();
  if (!owned) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else if (targetScene) {
    targetScene->AdoptRoot(std::move(owned));
  }
  bool nowActive = activeInHierarchy();
  // A move between two active parents runs no hooks.
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

int Object::siblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  int from = siblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  // The target is the final position and needs no shift after the erase: in A B C D, moving A to 2
  // leaves B C D, and the insert gives B C A D.
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(owned));
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last one.
void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows one path part per level: "List/Image" takes the first child "List", then its first child
// "Image", and does not go on to a second "List". An empty path gives null.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

Object* Object::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (auto* found = c->FindDeep(name)) return found;
  return nullptr;
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
    // A tree outside a loaded scene counts as inactive whatever its own flags say.
    if (!o->parent_) return o->scene_ && o->scene_->loaded_;
  }
  return false;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Object::PropagateActivation(bool nowActive) {
  if (!Runtime::Exists()) return;
  Runtime& rt = Runtime::Get();
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The raw pointer stays valid when a hook grows components_, since the vector holds
    // unique_ptrs.
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!activeInHierarchy()) return;  // a hook switched us off again
      if (!c->awoken_) {
        c->awoken_ = true;
        Guarded("Awake", [c] { c->Awake(); });
      }
      if (c->enabled_ && !c->live_ && !c->destroyed_) {
        // Set before the hook, so a nested activation does not enable the component twice.
        c->live_ = true;
        rt.RegisterLive(*c);
        Guarded("OnEnable", [c] { c->OnEnable(); });
      }
    } else if (c->live_) {
      c->live_ = false;
      rt.UnregisterLive(*c);
      rt.StopTasks(*c);
      Guarded("OnDisable", [c] { c->OnDisable(); });
    }
  }
  // A child's hook may reparent or add children: walk a copy.
  std::vector<Ref<Object>> children;
  children.reserve(children_.size());
  for (auto& c : children_) children.emplace_back(c.get());
  for (auto& ref : children) {
    Object* child = ref.get();
    // An earlier sibling's hook may have destroyed or moved this child. One that is switched off
    // itself was inactive before and stays so.
    if (child && child->parent_ == this && child->activeSelf_)
      child->PropagateActivation(nowActive);
  }
}

void Object::Attach(std::unique_ptr<Component> component) {
  // Linked and stored before Awake, so the hook can use its object. If a hook on an active object
  // attaches it, it is woken here, and PropagateActivation's loop then finds it awake and does not
  // repeat that.
  component->object_ = this;
  Component* c = component.get();
  components_.push_back(std::move(component));
  if (activeInHierarchy() && Runtime::Exists()) {
    c->awoken_ = true;
    Guarded("Awake", [c] { c->Awake(); });
    if (c->enabled_ && !c->live_ && !c->destroyed_ && activeInHierarchy()) {
      c->live_ = true;
      Runtime::Get().RegisterLive(*c);
      Guarded("OnEnable", [c] { c->OnEnable(); });
    }
  }
}

void Object::Destroy(Object& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  if (Runtime::Exists()) Runtime::Get().QueueDestroy(object);
}

void Object::Destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  if (Runtime::Exists()) Runtime::Get().QueueDestroy(component);
}

// Runs OnDisable over the active subtree first, then OnDestroy from parent to children, and only
// then frees the memory.
void Object::DestroyNow() {
  destroyPending_ = true;
  if (activeInHierarchy()) PropagateActivation(false);
  struct Walk {
    static void Run(Object& o) {
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // A component that never woke gets no OnDestroy, and the flag limits the others to one
        // call.
        if (c->awoken_ && !c->destroyHookRan_) {
          c->destroyHookRan_ = true;
          Guarded("OnDestroy", [c] { c->OnDestroy(); });
        }
      }
      for (size_t i = 0; i < o.children_.size(); ++i) Run(*o.children_[i]);
    }
  };
  if (Runtime::Exists()) {
    Walk::Run(*this);
  }
  auto owned = DetachFromParent();
  // Deletes this object if it was detached, so nothing after this may touch a member.
  owned.reset();
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

}  // namespace tw::engine
