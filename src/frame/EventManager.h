// A bus of named events without parameters ("ChangeFilter", "TogglePixelPerfect"). Listeners are
// kept from the first registration on, and called only while the bus object exists. A listener
// that goes away removes itself with the id it was given. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/CindralSingleton.h"

namespace tw {

class EventManager : public CindralSingleton<EventManager> {
 public:
  using Listener = std::function<void()>;
  using ListenerId = int;

  // The same listener added twice is called twice per trigger.
  static ListenerId StartListening(std::string_view eventName, Listener listener);
  static void StopListening(std::string_view eventName, ListenerId listener);
  // Calls the event's listeners in the order they were added; nothing when the bus does not
  // exist or nobody listens to the name.
  static void TriggerEvent(std::string_view eventName);

  // Forgets every listener.
  static void Clear();

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  static inline std::map<std::string, std::vector<Entry>, std::less<>> eventDictionary;
  static inline ListenerId nextId_ = 0;
};

}  // namespace tw
