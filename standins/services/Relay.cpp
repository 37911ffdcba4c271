/*
 * Runs a TCP relay on the loopback address through which two players share one emulated game. A
 * lobby call picks or makes a room and hands out a one-time token; the client logs in with it over
 * TCP and gets one of two seats. When both seats report ready, a timer per room sends both sides
 * the changed buttons at every tick. Rooms, tokens and connections are handled on the relay's
 * thread: lobby calls post their work there and wait, which replaces locks. Open must have
 * succeeded before a lobby call, and the destructor ends the thread.
 */
#include "services/Relay.h"

#include <zlib.h>

#include <array>
#include <asio.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "netplay/MessageGroup.h"
#include "netplay/ProtoSerializer.h"
#include "netplay/ReceiveBuffer.h"
#include "netplay/SocketMessage.h"
#include "services/Digest.h"

namespace Services {

namespace {

using asio::ip::tcp;
using namespace tw::msg_system;
using tw::IngameCommand;
using tw::MessageGroup;
using tw::SocketMessage;
using tw::SystemCommand;
using tw::msg_ingame::FrameInfo;
using tw::msg_ingame::MessageFrameStart;
using tw::msg_ingame::MessageInput;

// Room codes avoid letters that read like digits.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// A room nobody is connected to is forgotten after this long.
constexpr auto kEmptyRoomLife = std::chrono::minutes(10);
constexpr size_t kFirstReceiveBytes = 512;
// How long after a quick join a new room of the same caller counts as its retry.
constexpr auto kQuickRetryWindow = std::chrono::minutes(2);

// Wall-clock time, because token expiry and server time are sent to the client; room ages use the
// steady clock.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Two hex digits choose a letter. 256 is a multiple of the 32 letters, so the remainder favours
// none of them: "2b" is 43, 43 % 32 = 11, which is 'M'.
std::string RoomCode() {
  const std::string hex = RandomHex(6);
  std::string code;
  for (size_t i = 0; i < 6; ++i)
    code += kCodeLetters[std::stoi(hex.substr(2 * i, 2), nullptr, 16) % kCodeLetters.size()];
  return code;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// An empty result means failure. 15 + 16 asks zlib for a gzip wrapper, and the extra 32 bytes make
// room for it, so that a single deflate call can finish.
std::vector<uint8_t> Gzip(std::span<const uint8_t> bytes) {
  z_stream z{};
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(bytes.size())) + 32);
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int done = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return done == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// One frame as the app reads it; payloads from the threshold on go compressed.
std::vector<uint8_t> Frame(int32_t group, int32_t command, std::span<const uint8_t> payload) {
  if (payload.size() < static_cast<size_t>(SocketMessage::COMPRESS_THRESHOLE))
    return SocketMessage::ToArray(group, command, payload);
  std::vector<uint8_t> packed = Gzip(payload);
  if (packed.empty()) return SocketMessage::ToArray(group, command, payload);
  std::vector<uint8_t> frame;
  // The length counts the flag byte too: 300 packed bytes are announced as 301.
  SocketMessage::writeRawVarint32(frame, static_cast<uint32_t>(packed.size() + 1));
  frame.push_back(SocketMessage::Flag(group, command) | SocketMessage::COMPRESS_MASK_FLAG);
  frame.insert(frame.end(), packed.begin(), packed.end());
  return frame;
}

}  // namespace

// References to a Room stay valid while other rooms come and go, because a std::map does not move
// its elements; the methods below rely on this.
struct Relay::Impl {
  struct Session;
  // A seat, which outlives its connection: the player id, reconnect token and last buttons wait
  // here for the player's return.
  struct Slot {
    std::string playerId;
    std::string reconnectToken;
    std::shared_ptr<Session> session;  // none while the player is away
    std::vector<uint8_t> input;        // the player's latest buttons
    // Changes not yet sent, oldest first: a press and its release between two ticks go out one
    // update apart, so a short tap is not lost.
    std::deque<std::vector<uint8_t>> changes;
    std::vector<uint8_t> sent;  // what the last frame update said of them
    bool ready = false;
  };
  struct Room {
    std::string code;
    std::string gameId;
    std::string version;
    bool open = false;  // quick join may send players here
    MachineStatusCode status = MachineStatusCode::STATE_INIT;
    // The player whom the current status is about: the one who last joined, left or resumed, or
    // one who is pausing.
    std::string owner;
    std::array<Slot, 2> slots;
    std::set<int> paused;  // slots whose player paused
    bool started = false;
    bool paired = false;  // both players were in at least once
    // Set when one player of a started run remains; no new start happens while it is set.
    bool awaitingUpload = false;
    int32_t stateFrame = 0;
    std::optional<std::vector<uint8_t>> state;
    // Unused tokens for this room. They count as taken places, so two callers are not promised the
    // same seat.
    int pendingTokens = 0;
    std::chrono::steady_clock::time_point emptySince = std::chrono::steady_clock::now();
    std::unique_ptr<asio::steady_timer> ticker;
  };
  // Handlers of pending operations hold a shared_ptr, so a session lives until the last of them is
  // gone, even after its seat let go of it.
  struct Session : std::enable_shared_from_this<Session> {
    explicit Session(tcp::socket s) : socket(std::move(s)), loginTimer(socket.get_executor()) {}
    tcp::socket socket;
    asio::steady_timer loginTimer;
    // Most frames are a few bytes; a state upload makes it grow.
    tw::ReceiveBuffer receive{kFirstReceiveBytes};
    std::deque<std::vector<uint8_t>> outbox;
    bool writing = false;
    bool closed = false;
    std::string room;  // empty until logged in
    int slot = -1;
  };
  struct Token {
    std::string room;
    std::int64_t expires = 0;
  };

  explicit Impl(RelayOptions o) : options(o), acceptor(io) {}

  RelayOptions options;
  // Must come before acceptor and rooms: the acceptor and the room timers are built from it, and
  // members are destroyed in reverse order, so those go first.
  asio::io_context io;
  tcp::acceptor acceptor;
  int port = 0;
  std::thread thread;
  tw::ProtoSerializer codec;
  std::map<std::string, Room> rooms;
  std::map<std::string, Token> tokens;                       // one-time lobby tokens
  std::map<std::string, std::pair<std::string, int>> again;  // reconnect token -> room, slot
  struct QuickTicket {
    std::string room;
    std::chrono::steady_clock::time_point at;
  };
  std::map<std::string, QuickTicket> quickOf;  // caller -> the room of its last quick join

  // --- the lobby, on the relay's thread
  template <class F>
  LobbyAnswer OnRelayThread(F work) {
    // The caller blocks until the relay's thread has run work, which is why capturing by reference
    // is enough. Called on the relay's thread itself, it would wait for ever.
    std::promise<LobbyAnswer> answer;
    asio::post(io, [&] { answer.set_value(work()); });
    return answer.get_future().get();
  }

  // Adds one to pendingTokens; Login takes it back when the token is used, ForgetStaleRooms when
  // it expires.
  LobbyAnswer Ticket(Room& room) {
    ForgetStaleRooms();
    Token token{room.code, NowMillis() + options.tokenSeconds * 1000};
    const std::string id = RandomHex(16);
    tokens[id] = token;
    ++room.pendingTokens;
    return {true, 200, "", {"127.0.0.1", port, id, token.expires, room.code}};
  }

  Room& NewRoom(const std::string& gameId, const std::string& version, bool open) {
    std::string code = RoomCode();
    while (rooms.count(code)) code = RoomCode();
    Room& room = rooms[code];
    room.code = code;
    room.gameId = gameId;
    room.version = version;
    room.open = open;
    room.ticker = std::make_unique<asio::steady_timer>(io);
    return room;
  }

  static int Connected(const Room& room) {
    return (room.slots[0].session ? 1 : 0) + (room.slots[1].session ? 1 : 0);
  }

  // No timer drives this: lobby calls and logins do the sweeping. Tokens go first, because an
  // expired one still holds its room until its count is taken back.
  void ForgetStaleRooms() {
    const auto now = std::chrono::steady_clock::now();
    const std::int64_t millis = NowMillis();
    for (auto it = tokens.begin(); it != tokens.end();) {
      if (it->second.expires >= millis) {
        ++it;
        continue;
      }
      if (auto room = rooms.find(it->second.room); room != rooms.end())
        --room->second.pendingTokens;
      it = tokens.erase(it);
    }
    for (auto it = rooms.begin(); it != rooms.end();) {
      const Room& room = it->second;
      if (Connected(room) == 0 && room.pendingTokens <= 0 &&
          now - room.emptySince > kEmptyRoomLife) {
        for (const auto& slot : room.slots) again.erase(slot.reconnectToken);
        it = rooms.erase(it);
      } else {
        ++it;
      }
    }
  }

  LobbyAnswer Find(const std::string& gameId, const std::string& version, const std::string& code) {
    ForgetStaleRooms();
    auto it = rooms.find(Upper(code));
    if (code.empty() || it == rooms.end() || it->second.gameId != gameId)
      return {false, kNoSuchRoom, "_MESSAGE_MULTI_ROOM_NOT_FOUND", {}};
    Room& room = it->second;
    if (room.version != version) return {false, kOtherVersion, "_MESSAGE_MULTI_OTHER_VERSION", {}};
    // One player connected plus one unused token already makes the room full.
    if (Connected(room) + room.pendingTokens >= 2)
      return {false, kRoomFull, "_MESSAGE_MULTI_ROOM_FULL", {}};
    return Ticket(room);
  }

  LobbyAnswer QuickJoin(const std::string& gameId, const std::string& version,
                        const std::string& caller) {
    ForgetStaleRooms();
    Room* found = nullptr;
    // Takes the first open room with exactly one player waiting and no token out. Without the
    // token test two callers could be sent to the same free seat.
    for (auto& [code, room] : rooms)
      if (room.open && room.gameId == gameId && room.version == version &&
          room.status == MachineStatusCode::STATE_WAITTING_PLAYER && Connected(room) == 1 &&
          room.pendingTokens == 0) {
        found = &room;
        break;
      }
    if (!found) found = &NewRoom(gameId, version, true);
    if (!caller.empty()) quickOf[caller] = {found->code, std::chrono::steady_clock::now()};
    return Ticket(*found);
  }

  // The quick-join dialog retries by creating a room: when the caller's last quick join found
  // no partner and was not long ago, this is that retry, and it goes where quick joiners meet.
  LobbyAnswer Create(const std::string& gameId, const std::string& version,
                     const std::string& caller) {
    // The note is used up by the first Create after it, whether recent or not. room and recent are
    // worked out before the erase, which invalidates last.
    if (auto last = quickOf.find(caller); !caller.empty() && last != quickOf.end()) {
      auto room = rooms.find(last->second.room);
      const bool recent = std::chrono::steady_clock::now() - last->second.at < kQuickRetryWindow;
      quickOf.erase(last);
      // A forgotten room counts as one without a partner. Thirty seconds after a lonely quick join
      // this joins again; after three minutes it makes a room reachable by code only.
      if (recent && (room == rooms.end() || !room->second.paired))
        return QuickJoin(gameId, version, caller);
    }
    return Ticket(NewRoom(gameId, version, false));
  }

  // --- sockets
  void Accept() {
    acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
      if (error) return;
      asio::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto session = std::make_shared<Session>(std::move(socket));
      session->loginTimer.expires_after(std::chrono::milliseconds(options.loginMillis));
      // The slot test covers a timer that had already fired when Login cancelled it.
      session->loginTimer.async_wait([this, session](const asio::error_code& error) {
        if (!error && session->slot < 0) Close(session, false);
      });
      Read(session);
      Accept();
    });
  }

  void Read(const std::shared_ptr<Session>& session) {
    // One read is open at a time. Commit passes messages to Handle, and the next read starts only
    // after that, so the buffer does not change under a pending read.
    auto space = session->receive.FreeSpace();
    session->socket.async_read_some(
        asio::buffer(space.data(), space.size()),
        [this, session](const asio::error_code& error, size_t count) {
          if (session->closed) return;
          if (error) return Close(session, true);
          auto cut = session->receive.Commit(
              count, [this, session](const SocketMessage& m) { Handle(session, m); });
          if (!cut) return Close(session, true);
          if (!session->closed) Read(session);
        });
  }

  // Frames leave in the order they were queued, one async_write at a time, since overlapping
  // writes could mix their bytes.
  void Write(const std::shared_ptr<Session>& session, std::vector<uint8_t> frame) {
    if (session->closed) return;
    session->outbox.push_back(std::move(frame));
    if (!session->writing) WriteNext(session);
  }

  void WriteNext(const std::shared_ptr<Session>& session) {
    if (session->outbox.empty() || session->closed) {
      session->writing = false;
      return;
    }
    session->writing = true;
    // The front frame must stay in place until the handler pops it; pushing at the back of a deque
    // does not move it.
    asio::async_write(session->socket, asio::buffer(session->outbox.front()),
                      [this, session](const asio::error_code& error, size_t) {
                        if (session->closed) return;
                        if (error) return Close(session, true);
                        session->outbox.pop_front();
                        WriteNext(session);
                      });
  }

  template <class T>
  void Send(const std::shared_ptr<Session>& session, int32_t group, int32_t command,
            const T& message) {
    // A message the codec cannot serialize is dropped without notice.
    auto payload = codec.Serialize(message);
    if (payload) Write(session, Frame(group, command, *payload));
  }
  void SendEmpty(const std::shared_ptr<Session>& session, int32_t group, int32_t command) {
    Write(session, SocketMessage::ToArray(group, command));
  }
  template <class T>
  void Broadcast(Room& room, int32_t group, int32_t command, const T& message) {
    for (auto& slot : room.slots)
      if (slot.session) Send(slot.session, group, command, message);
  }

  // `leaving`: the player is gone, so the other is told.
  void Close(const std::shared_ptr<Session>& session, bool leaving) {
    // Reached from reads, writes, the login timer, a replacing login and the destructor, so a
    // second call must do nothing.
    if (session->closed) return;
    session->closed = true;
    session->loginTimer.cancel();
    asio::error_code ignored;
    session->socket.shutdown(tcp::socket::shutdown_both, ignored);
    session->socket.close(ignored);
    auto it = rooms.find(session->room);
    if (it == rooms.end() || session->slot < 0) return;
    Room& room = it->second;
    Slot& slot = room.slots[session->slot];
    if (slot.session != session) return;  // replaced by a newer login of the same player
    slot.session.reset();
    if (leaving) Leave(room, session->slot);
  }

  MachineStatus Status(const Room& room) const {
    MachineStatus status;
    status.status = room.status;
    status.owner = room.owner;
    return status;
  }
  PlayerInfo Player(const Room& room, int slot) const {
    PlayerInfo player;
    player.playerId = room.slots[slot].playerId;
    player.playerName = slot == 0 ? "Player 1" : "Player 2";
    return player;
  }

  // Expects the seat's session to be cleared already, since it counts and notifies those still
  // connected. The player id and reconnect token stay in the slot so that the player can come
  // back, and both sides must report ready again before a new start.
  void Leave(Room& room, int slot) {
    room.ticker->cancel();
    room.paused.erase(slot);
    for (auto& s : room.slots) s.ready = false;
    if (Connected(room) == 0) room.emptySince = std::chrono::steady_clock::now();
    room.status = MachineStatusCode::STATE_WAITTING_PLAYER;
    room.owner = room.slots[slot].playerId;
    // The one who stays uploads the game, so the run can go on from there.
    room.awaitingUpload = room.started && Connected(room) == 1;
    PlayerLeaveResponse left;
    left.player = Player(room, slot);
    left.machineStatus = Status(room);
    Broadcast(room, MessageGroup::SYSTEM, SystemCommand::COMMAND_PLAYER_LEAVE, left);
  }

  // --- messages
  void Handle(const std::shared_ptr<Session>& session, const SocketMessage& m) {
    const std::span<const uint8_t> payload =
        m.buffer ? std::span<const uint8_t>(*m.buffer) : std::span<const uint8_t>();
    if (m.groupId == MessageGroup::SYSTEM && m.command == SystemCommand::COMMAND_LOGIN)
      return Login(session, payload);
    auto it = rooms.find(session->room);
    if (it == rooms.end() || session->slot < 0) return;  // nothing before a login
    Room& room = it->second;
    const int slot = session->slot;
    if (m.groupId == MessageGroup::INGAME) {
      if (m.command == IngameCommand::COMMAND_READY) return Ready(room, slot);
      if (m.command == IngameCommand::COMMAND_INPUT) {
        auto input = codec.Deserialize<MessageInput>(payload);
        // Larger inputs are ignored. input keeps the newest buttons for the next start, while
        // changes holds the steps still to send.
        if (input && input->input && input->input->size() <= 64) {
          Slot& s = room.slots[slot];
          s.input = *input->input;
          // At 16 waiting changes the oldest is dropped, which bounds the delay and still ends on
          // the newest state.
          if (s.changes.size() >= 16) s.changes.pop_front();
          s.changes.push_back(*input->input);
        }
      }
      return;
    }
    if (m.groupId != MessageGroup::SYSTEM) return;
    switch (m.command) {
      case SystemCommand::COMMAND_PING: {
        auto ping = codec.Deserialize<PingRequest>(payload);
        if (!ping) return;
        PingResponse pong;
        pong.index = ping->index;
        pong.payload = ping->payload;
        return Send(session, MessageGroup::SYSTEM, SystemCommand::COMMAND_PING, pong);
      }
      case SystemCommand::COMMAND_MACHINE_PAUSE: {
        auto pause = codec.Deserialize<MessagePauseRequest>(payload);
        if (!pause || !pause->status) return;
        return Pause(room, slot, *pause->status);
      }
      case SystemCommand::COMMAND_MACHINE_RESUME:
        return Resume(room, slot);
      case SystemCommand::COMMAND_UPLOAD_STATE: {
        auto upload = codec.Deserialize<UploadGameState>(payload);
        if (!upload || !upload->frame) return;
        room.stateFrame = *upload->frame;
        room.state = upload->state;
        // Both players may have reported ready by now, with the upload the last thing missing,
        // hence the start attempt. The uploaded state may be absent; the frame may not.
        room.awaitingUpload = false;
        return StartWhenReady(room);
      }
      default:
        return;  // the network check's answer and anything unknown
    }
  }

  // The connection stays open, so a client without a seat can try another code until its login
  // timer ends.
  void Refuse(const std::shared_ptr<Session>& session, const std::string& cause) {
    LoginResponse refused;
    refused.result = false;
    refused.cause = cause;
    Send(session, MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN, refused);
  }

  // The access code is either a one-time token, which gives a new player the first seat without a
  // connection, or a reconnect token, which gives a player the same seat back. Stale entries are
  // swept first so that an expired token is not found.
  void Login(const std::shared_ptr<Session>& session, std::span<const uint8_t> payload) {
    ForgetStaleRooms();
    auto request = codec.Deserialize<LoginRequest>(payload);
    if (!request || !request->accessCode) return Refuse(session, "_MESSAGE_MULTI_SERVER_ERROR");
    if (session->slot >= 0) return Refuse(session, "_MESSAGE_MULTI_SERVER_ERROR");
    const std::string& code = *request->accessCode;
    Room* room = nullptr;
    int slot = -1;
    bool newPlayer = false;
    if (auto token = tokens.find(code); token != tokens.end()) {
      auto it = rooms.find(token->second.room);
      // Used up even if the login fails further down, for instance over the version.
      tokens.erase(token);
      if (it == rooms.end()) return Refuse(session, "_MESSAGE_MULTI_ROOM_NOT_FOUND");
      room = &it->second;
      --room->pendingTokens;
      for (int i = 0; i < 2 && slot < 0; ++i)
        if (!room->slots[i].session) slot = i;
      if (slot < 0) return Refuse(session, "_MESSAGE_MULTI_ROOM_FULL");
      newPlayer = true;
    } else if (auto back = again.find(code); back != again.end()) {
      auto it = rooms.find(back->second.first);
      if (it == rooms.end()) return Refuse(session, "_MESSAGE_MULTI_ROOM_NOT_FOUND");
      room = &it->second;
      slot = back->second.second;
    } else {
      return Refuse(session, "_MESSAGE_MULTI_TOKEN_INVALID");
    }
    // Versions are compared as text: 12 matches "12" but not "012".
    if (request->gameId != room->gameId || std::to_string(request->version) != room->version)
      return Refuse(session, "_MESSAGE_MULTI_OTHER_VERSION");
    // A reconnect token serves for one successful login. This must come before the slot is
    // replaced below, which would lose the old token.
    again.erase(room->slots[slot].reconnectToken);
    if (newPlayer) {
      // A new player in this seat: the one who sat here cannot come back to it.
      room->slots[slot] = Slot{};
      room->slots[slot].playerId = "P" + RandomHex(6);
    } else if (auto old = room->slots[slot].session) {
      // The same player again: an older connection is let go without a leave.
      room->slots[slot].session.reset();
      Close(old, false);
    }

    Slot& seat = room->slots[slot];
    seat.session = session;
    seat.ready = false;
    seat.reconnectToken = RandomHex(16);
    again[seat.reconnectToken] = {room->code, slot};
    session->room = room->code;
    session->slot = slot;
    session->loginTimer.cancel();
    const bool both = Connected(*room) == 2;
    if (!both) room->status = MachineStatusCode::STATE_WAITTING_PLAYER;
    if (!both) room->owner = seat.playerId;

    // With both players in, this still carries the room's earlier status; the change to
    // STATE_READY follows in the broadcast.
    LoginResponse welcome;
    welcome.result = true;
    welcome.playerId = seat.playerId;
    welcome.accessCode = room->code;
    welcome.wattingSeconds = options.waitingSeconds;
    welcome.serverTime = NowMillis();
    welcome.machineStatus = Status(*room);
    welcome.reconnectToken = seat.reconnectToken;
    welcome.framePerUpdate = options.framePerUpdate;
    Send(session, MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN, welcome);
    if (!both) return;

    room->paired = true;
    PlayerJoinResponse joined;
    joined.player = Player(*room, slot);
    room->status = MachineStatusCode::STATE_READY;
    room->owner = seat.playerId;
    room->paused.clear();
    for (auto& s : room->slots) s.ready = false;
    joined.machineStatus = Status(*room);
    Send(room->slots[1 - slot].session, MessageGroup::SYSTEM, SystemCommand::COMMAND_PLAYER_JOIN,
         joined);
    MessageMachineStatusChanged ready;
    ready.status = Status(*room);
    Broadcast(*room, MessageGroup::SYSTEM, SystemCommand::COMMAND_MACHINE_STATUS_CHANGED, ready);
  }

  void Ready(Room& room, int slot) {
    if (room.status != MachineStatusCode::STATE_READY) return;
    room.slots[slot].ready = true;
    StartWhenReady(room);
  }

  // Called after each ready report and after an upload, so these may come in any order; the last
  // one missing starts the run.
  void StartWhenReady(Room& room) {
    if (room.status != MachineStatusCode::STATE_READY || room.awaitingUpload) return;
    for (const auto& s : room.slots)
      if (!s.session || !s.ready) return;
    MessageFrameStart start;
    // The first start carries neither frame nor state; a later one sends the last upload to both
    // sides.
    if (room.started) {
      start.frame = room.stateFrame;
      start.state = room.state;
    }
    room.started = true;
    room.status = MachineStatusCode::STATE_RUNNING;
    room.paused.clear();
    // Both emulators start the run with released pads; each player's buttons of now follow.
    for (auto& s : room.slots) {
      // Buttons {0, 4} give sent {0, 0} and one waiting change {0, 4}, which the first tick sends.
      // A player holding nothing gets no change.
      s.sent.assign(s.input.size(), 0);
      s.changes.clear();
      if (s.input != s.sent) s.changes.push_back(s.input);
    }
    Broadcast(room, MessageGroup::INGAME, IngameCommand::COMMAND_START, start);
    Tick(room.code);
  }

  // Takes the code and not the Room, because the room may be gone when the timer fires.
  void Tick(const std::string& code) {
    auto it = rooms.find(code);
    if (it == rooms.end()) return;
    Room& room = it->second;
    // Setting a new expiry cancels a wait still pending, so a room keeps to one chain of ticks.
    room.ticker->expires_after(std::chrono::microseconds(options.tickMicros));
    room.ticker->async_wait([this, code](const asio::error_code& error) {
      if (error) return;
      auto it = rooms.find(code);
      // cancel cannot recall a handler that is already queued; the status test stops that one.
      if (it == rooms.end() || it->second.status != MachineStatusCode::STATE_RUNNING) return;
      Update(it->second);
      Tick(code);
    });
  }

  // Sends at most one change per player and tick. With sent 0 and waiting 0, 1, 0, the first tick
  // drops the 0 and sends 1, the second sends 0, the third finds nothing.
  void Update(Room& room) {
    FrameInfo frame;
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
      Slot& s = room.slots[i];
      while (!s.changes.empty() && s.changes.front() == s.sent) s.changes.pop_front();
      if (s.changes.empty()) continue;
      s.sent = std::move(s.changes.front());
      s.changes.pop_front();
      (i == 0 ? frame.input1 : frame.input2) = s.sent;
      changed = true;
    }
    // Both players get the same frame, their own buttons included, and an empty update when
    // nothing changed, so each tick reaches both.
    for (auto& slot : room.slots) {
      if (!slot.session) continue;
      if (changed)
        Send(slot.session, MessageGroup::INGAME, IngameCommand::COMMAND_FRAME_UPDATE, frame);
      else
        SendEmpty(slot.session, MessageGroup::INGAME, IngameCommand::COMMAND_FRAME_UPDATE);
    }
  }

  // Also accepted while paused, so that the second player can pause too; the set absorbs a
  // repeated pause.
  void Pause(Room& room, int slot, PauseStatusCode code) {
    if (room.status != MachineStatusCode::STATE_RUNNING &&
        room.status != MachineStatusCode::STATE_PAUSEED)
      return;
    room.ticker->cancel();
    room.paused.insert(slot);
    room.status = MachineStatusCode::STATE_PAUSEED;
    room.owner = room.slots[slot].playerId;
    MessagePauseResponse paused;
    paused.status = code;
    paused.player = Player(room, slot);
    paused.machineStatus = Status(room);
    Broadcast(room, MessageGroup::SYSTEM, SystemCommand::COMMAND_MACHINE_PAUSE, paused);
  }

  void Resume(Room& room, int slot) {
    // Only a player who paused can resume. If both paused and slot 0 resumes, slot 1 becomes the
    // owner and the ticks wait for its resume as well.
    if (room.status != MachineStatusCode::STATE_PAUSEED || !room.paused.erase(slot)) return;
    if (room.paused.empty()) {
      room.status = MachineStatusCode::STATE_RUNNING;
      room.owner = room.slots[slot].playerId;
    } else {
      room.owner = room.slots[*room.paused.begin()].playerId;  // still paused by the other
    }
    MessageResumeResponse resumed;
    resumed.player = Player(room, slot);
    resumed.machineStatus = Status(room);
    Broadcast(room, MessageGroup::SYSTEM, SystemCommand::COMMAND_MACHINE_RESUME, resumed);
    if (room.status == MachineStatusCode::STATE_RUNNING) Tick(room.code);
  }
};

Relay::Relay(RelayOptions options) : impl_(std::make_unique<Impl>(options)) {}

// Without a running thread there is nothing to stop. Otherwise the clean-up is posted, because
// sessions and timers belong to the relay's thread, and join waits for it before impl_ is
// destroyed.
Relay::~Relay() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->io, [this] {
    asio::error_code ignored;
    impl_->acceptor.close(ignored);
    for (auto& [code, room] : impl_->rooms) {
      room.ticker->cancel();
      for (auto& slot : room.slots)
        if (slot.session) impl_->Close(slot.session, false);
    }
    // Needed because the work guard in Open would keep run() going.
    impl_->io.stop();
  });
  impl_->thread.join();
}

std::string Relay::Open() {
  asio::error_code error;
  const tcp::endpoint at(asio::ip::address_v4::loopback(),
                         static_cast<unsigned short>(impl_->options.port));
  impl_->acceptor.open(at.protocol(), error);
  if (!error) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(at, error);
  if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error)
    return "the relay cannot listen on 127.0.0.1:" + std::to_string(impl_->options.port) + ": " +
           error.message();
  // Asks the socket, since port 0 in the options lets the system choose.
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->thread = std::thread([this] {
    // Keeps run() from returning while no operation is pending.
    auto work = asio::make_work_guard(impl_->io);
    impl_->io.run();
  });
  return {};
}

// Set before the thread starts and not changed after, so it needs no trip to the relay's thread.
int Relay::Port() const { return impl_->port; }

LobbyAnswer Relay::Create(const std::string& gameId, const std::string& gameVersion,
                          const std::string& caller) {
  return impl_->OnRelayThread([&] { return impl_->Create(gameId, gameVersion, caller); });
}

LobbyAnswer Relay::Find(const std::string& gameId, const std::string& gameVersion,
                        const std::string& room, const std::string& caller) {
  return impl_->OnRelayThread([&] {
    // Entering a code ends the quick-join attempt, so a later Create makes a room of its own.
    impl_->quickOf.erase(caller);
    return impl_->Find(gameId, gameVersion, room);
  });
}

LobbyAnswer Relay::QuickJoin(const std::string& gameId, const std::string& gameVersion,
                             const std::string& caller) {
  return impl_->OnRelayThread([&] { return impl_->QuickJoin(gameId, gameVersion, caller); });
}

}  // namespace Services
