// The session client's events, the data each carries and the listener callback. A delegate
// knows its target and method, so that a listener can be removed by naming it again, and does
// nothing once its target is gone. Main thread only.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace tw {

enum class MultiEvent : int32_t {
  CONNECTING = 0,
  CONNECTION_SUCCESS = 1,
  CONNECTION_FAILED = 2,
  CONNECTION_LOST = 3,
  LOGIN_SUCCESS = 4,   // data: the LoginResponse
  LOGIN_FAILED = 5,    // data: the cause as std::string
  STATUS_CHANGED = 6,  // data: the MachineStatus
  PLAYER_PAUSED = 7,   // data: bool, the pausing player is this one
  PLAYER_RESUMED = 8,  // data: bool, the resuming player is this one
  PLAYER_LEAVE = 9,    // data: the PlayerInfo
  PLAYER_JOIN = 10,    // data: the PlayerInfo
  INGAME_READY = 11,   // raised on the emulation thread, so delivered without data
  INGAME_PAUSE = 12,
  INGAME_RESUME = 13,
};

[[nodiscard]] const char* MultiEventName(MultiEvent event);

// The event sets that the app's listeners bind, each set handled in one callback.
struct ListenerSet {
  // How the connection goes, a refused login and the machine's status: the room dialogs while
  // they wait for the machine to be ready, and the play scene.
  static constexpr std::array<MultiEvent, 6> ConnectionAndStatus = {
      MultiEvent::CONNECTING,      MultiEvent::CONNECTION_SUCCESS, MultiEvent::CONNECTION_FAILED,
      MultiEvent::CONNECTION_LOST, MultiEvent::LOGIN_FAILED,       MultiEvent::STATUS_CHANGED};
  // The same and the login: a quick join, which may find its machine ready at once.
  static constexpr std::array<MultiEvent, 7> ConnectionLoginAndStatus = {
      MultiEvent::CONNECTING,      MultiEvent::CONNECTION_SUCCESS, MultiEvent::CONNECTION_FAILED,
      MultiEvent::CONNECTION_LOST, MultiEvent::LOGIN_FAILED,       MultiEvent::LOGIN_SUCCESS,
      MultiEvent::STATUS_CHANGED};
  // How the connection goes and the login, which brings a new room's code.
  static constexpr std::array<MultiEvent, 6> ConnectionAndLogin = {
      MultiEvent::CONNECTING,      MultiEvent::CONNECTION_SUCCESS, MultiEvent::CONNECTION_FAILED,
      MultiEvent::CONNECTION_LOST, MultiEvent::LOGIN_FAILED,       MultiEvent::LOGIN_SUCCESS};
  // The other player pausing, resuming or leaving: the play scene.
  static constexpr std::array<MultiEvent, 3> Interruptions = {
      MultiEvent::PLAYER_PAUSED, MultiEvent::PLAYER_RESUMED, MultiEvent::PLAYER_LEAVE};
};

// Empty when the event carries none (or lost it on the way to the main thread).
using EventData = std::any;

struct EventDelegate {
  const void* target = nullptr;
  std::string method;  // the member pointer's bytes: its identity
  std::function<void(MultiEvent, const EventData&)> call;

  [[nodiscard]] bool SameAs(const EventDelegate& other) const {
    return target == other.target && method == other.method;
  }
};

// Delegate(this, &DialogMultiplayer::OnMultiEvent): calls the member while its owner lives.
template <class Owner>
requires std::is_base_of_v<engine::Lived, Owner>
[[nodiscard]] EventDelegate Delegate(Owner* owner,
                                     void (Owner::*member)(MultiEvent, const EventData&)) {
  EventDelegate d;
  d.target = owner;
  d.method.resize(sizeof(member));
  std::memcpy(d.method.data(), &member, sizeof(member));
  engine::Ref<Owner> ref(owner);
  d.call = [ref, member](MultiEvent event, const EventData& data) {
    if (Owner* o = ref.get()) (o->*member)(event, data);
  };
  return d;
}

}  // namespace tw
