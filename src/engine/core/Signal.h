// Signal: a list of listeners raised in order. A listener added or removed while the signal is
// raised takes effect from the next raise. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace tw::engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for Remove.
  int Add(Listener listener) {
    listeners_.push_back({++nextId_, std::move(listener)});
    return nextId_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Item& i) { return i.id == id; });
  }
  void Clear() { listeners_.clear(); }
  [[nodiscard]] size_t size() const { return listeners_.size(); }
  void Raise(Args... args) const {
    auto copy = listeners_;
    for (auto& item : copy) item.fn(args...);
  }

 private:
  struct Item {
    int id;
    Listener fn;
  };
  std::vector<Item> listeners_;
  int nextId_ = 0;
};

}  // namespace tw::engine
