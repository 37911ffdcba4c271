// Signal: a list of listeners raised in order. A listener added or removed while the signal is
// raised takes effect from the next raise. Main thread only.
//
// The list is shared copy-on-write: a raise holds the list it started with, and a change while
// some raise holds it edits a fresh copy. A raise with no changes in flight allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tw::engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for Remove.
  int Add(Listener listener) {
    Writable().push_back({++nextId_, std::move(listener)});
    return nextId_;
  }
  void Remove(int id) {
    if (!listeners_) return;
    std::erase_if(Writable(), [id](const Item& i) { return i.id == id; });
  }
  void Clear() {
    if (listeners_) Writable().clear();
  }
  [[nodiscard]] size_t size() const { return listeners_ ? listeners_->size() : 0; }
  void Raise(Args... args) const {
    if (!listeners_) return;
    // Keeps this raise's list alive and unchanged whatever the listeners do to the signal.
    std::shared_ptr<const List> held = listeners_;
    for (auto& item : *held) item.fn(args...);
  }

 private:
  struct Item {
    int id;
    Listener fn;
  };
  using List = std::vector<Item>;

  // The list to change: the same one unless a raise or a copy of this signal shares it.
  List& Writable() {
    if (!listeners_)
      listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1)
      listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }

  std::shared_ptr<List> listeners_;
  int nextId_ = 0;
};

}  // namespace tw::engine
