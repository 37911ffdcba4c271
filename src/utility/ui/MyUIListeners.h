// The click and pointer listeners that one screen of the utility library's screen framework adds
// in its enter step and removes in its exit step. A listener calls its screen only while that
// screen object lives, and a dropped screen takes its listeners with it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"

namespace Utility {

class MyUIListeners {
 public:
  MyUIListeners() = default;
  MyUIListeners(const MyUIListeners&) = delete;
  MyUIListeners& operator=(const MyUIListeners&) = delete;
  ~MyUIListeners() { RemoveAll(); }

  // Adds `call` to the button's click, which runs while `owner` lives. No button: nothing.
  template <class Owner>
  void OnClick(tw::engine::Button* button, const std::shared_ptr<Owner>& owner,
               void (Owner::*method)()) {
    if (!button) return;
    std::weak_ptr<Owner> weak = owner;
    const int id = button->onClick.Add([weak, method] {
      if (auto o = weak.lock()) ((*o).*method)();
    });
    mEntries.push_back({tw::engine::Ref<tw::engine::Component>(button),
                        [b = tw::engine::Ref<tw::engine::Button>(button), id] {
                          if (b) b->onClick.Remove(id);
                        }});
  }
  // Any other signal of a component: `remove` takes the listener back off while it lives.
  void Keep(tw::engine::Component* component, std::function<void()> remove) {
    mEntries.push_back({tw::engine::Ref<tw::engine::Component>(component), std::move(remove)});
  }
  void RemoveAll() {
    for (auto& e : mEntries)
      if (e.component && e.remove) e.remove();
    mEntries.clear();
  }

 private:
  struct Entry {
    tw::engine::Ref<tw::engine::Component> component;
    std::function<void()> remove;
  };
  std::vector<Entry> mEntries;
};

}  // namespace Utility
