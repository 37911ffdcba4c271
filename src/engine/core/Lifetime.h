// Lifetime tokens and Ref<T>: how anything that outlives a call observes an object or component.
// Main thread only.
#pragma once

#include <memory>

namespace tw::engine {

// Shared between an owner and every Ref to it; the owner clears it when it is destroyed.
struct Lifetime {
  bool alive = true;
};

// Base of everything a Ref can observe.
class Lived {
 public:
  Lived() = default;
  Lived(const Lived&) = delete;
  Lived& operator=(const Lived&) = delete;
  virtual ~Lived() { life_->alive = false; }

  [[nodiscard]] const std::shared_ptr<Lifetime>& LifeToken() const { return life_; }
  [[nodiscard]] bool IsAlive() const { return life_->alive; }

 protected:
  // Marks the owner as gone before its memory is released, so callbacks bound to it stop at once.
  void EndLife() { life_->alive = false; }

 private:
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

// A non-owning reference that reads as none once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->LifeToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  [[nodiscard]] T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace tw::engine
