#include "utility/MyEventEmitter.h"

#include <algorithm>

namespace Utility {

MyEventEmitter::CallbackId MyEventEmitter::Register(int eventID, Callback callback) {
  mEventData[eventID].push_back({++nextId_, std::move(callback)});
  return nextId_;
}

void MyEventEmitter::Unregister(int eventID) { mEventData.erase(eventID); }

void MyEventEmitter::Unregister(int eventID, CallbackId callback) {
  auto found = mEventData.find(eventID);
  if (found == mEventData.end()) return;
  auto& list = found->second;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == callback; });
  if (it != list.end()) list.erase(it);
}

void MyEventEmitter::UnregisterAll() { mEventData.clear(); }

void MyEventEmitter::Emit(int eventID, const std::any& param) {
  auto found = mEventData.find(eventID);
  if (found == mEventData.end() || found->second.empty()) return;
  const size_t length = found->second.size();
  for (size_t i = 0; i < length; ++i) {
    // A callback may change the table, so the list is looked up again each time, and the callback
    // is copied out before it runs in case it removes itself.
    found = mEventData.find(eventID);
    if (found == mEventData.end() || i >= found->second.size()) return;
    Callback callback = found->second[i].callback;
    if (callback) callback(param);
  }
}

size_t MyEventEmitter::CountOf(int eventID) const {
  auto found = mEventData.find(eventID);
  return found == mEventData.end() ? 0 : found->second.size();
}

}  // namespace Utility
