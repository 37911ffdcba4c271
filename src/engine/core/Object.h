// Object: a named node of a scene tree. A parent owns its children; components hang off objects.
// Every object carries a layout rectangle, so any object can take part in a UI layout.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/RectTransform.h"

namespace tw::engine {

class Scene;

class Object : public Lived {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  int layer = 0;

  // Layout rectangle (anchors, pivot, size) and its computed place on screen.
  [[nodiscard]] RectTransform& rect() { return rect_; }
  [[nodiscard]] const RectTransform& rect() const { return rect_; }

  // --- tree
  [[nodiscard]] Object* parent() const { return parent_; }
  [[nodiscard]] Scene* scene() const;
  [[nodiscard]] size_t childCount() const { return children_.size(); }
  [[nodiscard]] Object* child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Creates a child at the end of the child list.
  Object& AddChild(std::string name);
  // Moves this object under `newParent` (none: to the root of its scene), at the end.
  void SetParent(Object* newParent);
  [[nodiscard]] int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path of names separated by '/'.
  [[nodiscard]] Object* Find(std::string_view path) const;
  // The first descendant (depth first, this object included) with the name.
  [[nodiscard]] Object* FindDeep(std::string_view name);
  [[nodiscard]] bool IsChildOf(const Object& ancestor) const;

  // --- activity
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const;
  // Runs wake (once) and enable at once when the object becomes active; disable at once when not.
  void SetActive(bool active);

  // --- components
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& c : children_) c->GetAllInChildren(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  // Destruction waits for the end of the frame.
  static void Destroy(Object& object);
  static void Destroy(Component& component);
  [[nodiscard]] bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Runtime;

  void Attach(std::unique_ptr<Component> component);
  // Walks the subtree after an activity change and runs the matching hooks.
  void PropagateActivation(bool nowActive);
  void DestroyNow();
  std::unique_ptr<Object> DetachFromParent();

  std::string name_;
  RectTransform rect_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tw::engine
