// Owner-bound callbacks: a callback that does nothing once its owner is gone.
// Long-lived managers keep these instead of a bare [this] lambda.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Lifetime.h"

namespace tw::engine {

// Bind(this, &DialogSaveLoad::_RefreshSlots): calls the member while the owner lives.
template <class Owner, class R, class... Args>
std::function<void(Args...)> Bind(Owner* owner, R (Owner::*method)(Args...)) {
  Ref<Owner> ref(owner);
  return [ref, method](Args... args) {
    if (Owner* o = ref.get()) (o->*method)(std::forward<Args>(args)...);
  };
}

template <class Signature>
struct BoundCall;
template <class R, class... Args>
struct BoundCall<R(Args...)> {
  template <class Owner, class Fn>
  static std::function<void(Args...)> Make(Ref<Owner> ref, Fn fn) {
    return [ref, fn = std::move(fn)](Args... args) mutable {
      if (ref) fn(std::forward<Args>(args)...);
    };
  }
};

// BindFn(this, [..](..) {...}): a free callable that runs only while `owner` lives.
template <class Signature, class Owner, class Fn>
std::function<Signature> BindFn(Owner* owner, Fn fn) {
  return BoundCall<Signature>::Make(Ref<Owner>(owner), std::move(fn));
}

}  // namespace tw::engine
