// A table from integer event ids to lists of callbacks that take one value of any kind.
// Lives as long as its owner; used from one thread at a time.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

namespace Utility {

class MyEventEmitter {
 public:
  using Callback = std::function<void(const std::any& param)>;
  // Names one registration, for removing it again.
  using CallbackId = int;

  // The same callback may be registered more than once; each registration has its own id.
  CallbackId Register(int eventID, Callback callback);
  // Removes the id with its whole list.
  void Unregister(int eventID);
  // Removes that registration; the list stays even when empty.
  void Unregister(int eventID, CallbackId callback);
  void UnregisterAll();
  // Calls the callbacks registered when the emit began, in order. One that is removed during the
  // emit is not called; the emit stops at the list's current end.
  void Emit(int eventID, const std::any& param);

  [[nodiscard]] size_t CountOf(int eventID) const;

 private:
  struct Entry {
    CallbackId id;
    Callback callback;
  };
  std::map<int, std::vector<Entry>> mEventData;
  CallbackId nextId_ = 0;
};

}  // namespace Utility
