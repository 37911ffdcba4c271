/*
 * Keeps listeners in a static map from event name to a list in registration order, so adding and
 * removing work without a bus object, while triggering needs one. Ids come from a single counter
 * shared by all names; the first is 1.
 */
#include "frame/EventManager.h"

#include <algorithm>

namespace tw {

EventManager::ListenerId EventManager::StartListening(std::string_view eventName,
                                                      Listener listener) {
  auto it = eventDictionary.find(eventName);
  if (it == eventDictionary.end())
    it = eventDictionary.emplace(std::string(eventName), std::vector<Entry>{}).first;
  it->second.push_back({++nextId_, std::move(listener)});
  return nextId_;
}

void EventManager::StopListening(std::string_view eventName, ListenerId listener) {
  auto it = eventDictionary.find(eventName);
  if (it == eventDictionary.end()) return;
  // An unknown id removes nothing, and the name keeps its map entry even when its list becomes
  // empty.
  std::erase_if(it->second, [listener](const Entry& e) { return e.id == listener; });
}

void EventManager::TriggerEvent(std::string_view eventName) {
  if (!instance()) return;
  auto it = eventDictionary.find(eventName);
  if (it == eventDictionary.end()) return;
  // A listener may start or stop listening while the event runs: that counts from the next one.
  const std::vector<Entry> listeners = it->second;
  for (const auto& entry : listeners)
    if (entry.listener) entry.listener();
}

// The id counter runs on, so an id handed out before does not come back for a new listener.
void EventManager::Clear() { eventDictionary.clear(); }

}  // namespace tw
