// The relay machine of online two-player play, and the lobby that hands out its rooms. Rooms
// hold two players: the first to log in is player 1. Once both are in, the relay reports the
// machine ready; once both have sent READY it starts the run and sends a frame update on every
// tick with the buttons that changed since the last one, the same to both players, so that
// both emulators run the same frames. A player who pauses stops the ticks until that player
// resumes; a player who leaves or whose connection drops leaves the other waiting, who uploads
// the game state; a player who comes back (reconnect token, or a new lobby token for the room)
// starts the run again from that state. Payloads of 6144 bytes or more are sent gzip-compressed.
// Each connection's receive buffer starts small and grows as its frames need; one that does
// not log in within RelayOptions::loginMillis is closed.
// The wire is proto/msg_system.proto and proto/msg_ingame.proto, framed as the app frames it.
//
// Threads: the sockets, rooms and ticks live on one thread of the relay's own; the lobby calls
// come from request threads and wait for that thread to answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Services {

struct RelayOptions {
  int port = 0;  // 0: any free port on 127.0.0.1
  std::int64_t tickMicros = 16667;
  std::int32_t framePerUpdate = 1;
  std::int32_t waitingSeconds = 60;
  std::int64_t tokenSeconds = 120;
  // A connection that has not logged in by then is closed.
  std::int64_t loginMillis = 5000;
};

// What the lobby answers: where the relay is and the one-time token of the first login.
struct RelayTicket {
  std::string domain;
  int port = 0;
  std::string token;
  std::int64_t expiredTime = 0;  // milliseconds since 1970
  std::string room;
};

struct LobbyAnswer {
  bool ok = false;
  int code = 0;  // the envelope's code on a refusal
  std::string message;
  RelayTicket ticket;
};

class Relay {
 public:
  explicit Relay(RelayOptions options);
  ~Relay();
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  // Binds and starts the relay's thread. Empty on success, else why not.
  [[nodiscard]] std::string Open();
  [[nodiscard]] int Port() const;

  // Lobby codes of the refusals.
  static constexpr int kNoSuchRoom = 404;
  static constexpr int kRoomFull = 409;
  static constexpr int kOtherVersion = 426;

  // `caller` names who asks (the same text for the same player); empty when unknown.
  // A new private room; but a caller whose quick join ran out of time and who asks again soon
  // after is retrying that quick join, and is paired as a quick joiner is.
  [[nodiscard]] LobbyAnswer Create(const std::string& gameId, const std::string& gameVersion,
                                   const std::string& caller = {});
  // The room whose code was typed (letters and digits, any case).
  [[nodiscard]] LobbyAnswer Find(const std::string& gameId, const std::string& gameVersion,
                                 const std::string& room, const std::string& caller = {});
  // An open room whose host waits for a partner, else a new open room.
  [[nodiscard]] LobbyAnswer QuickJoin(const std::string& gameId, const std::string& gameVersion,
                                      const std::string& caller = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Services
