/*
 * Plays a two-seat session through a relay in this process and counts the frames each input change
 * needs to come back. The main loop pumps the manager, acts for the second player and sends one
 * change at a time, while the updater runs the core on a thread of its own. The updater's
 * frameDone callback matches the relayed input with the pending one and records the distance in
 * frames. The two sides meet in `pending` and `sentAt`, which are guarded by `lock`.
 */
#include "NetplayInput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "emulation/CindralUpdateMultiPlayer.h"
#include "emulation/CoreLibrary.h"
#include "emulation/ZarnKorvane.h"
#include "engine/core/Object.h"
#include "netplay/MessageGroup.h"
#include "netplay/MultiplayerManager.h"
#include "platform/desktop/AsioTcpClient.h"
#include "platform/desktop/SystemClock.h"
#include "services/Relay.h"
#include "utility/MyDevice.h"

namespace tw::bench {

namespace {
using Clock = std::chrono::steady_clock;
constexpr const char* kGame = "TWC";
constexpr int32_t kVersion = 1;

// Logs in to the room once connected and sends READY when the machine is ready.
class Player : public engine::Lived {
 public:
  explicit Player(MultiplayerManager& m) : m_(m) {}
  void OnEvent(MultiEvent e, const EventData& data) {
    // Logging in has to wait for this event, since it needs an open connection. READY follows
    // later, once a status change reports STATE_READY.
    if (e == MultiEvent::CONNECTION_SUCCESS) m_.sendLogin(kGame, kVersion);
    if (e == MultiEvent::STATUS_CHANGED && std::any_cast<msg_system::MachineStatus>(data).status ==
                                               msg_system::MachineStatusCode::STATE_READY)
      m_.sendReady();
  }

 private:
  MultiplayerManager& m_;
};
}  // namespace

std::optional<int> MeasureNetplayInputFrames(const char* corePath, const char* cartridge,
                                             int samples) {
  Services::Relay relay({});
  if (!relay.Open().empty()) return std::nullopt;
  auto first = relay.Create(kGame, std::to_string(kVersion));
  // Looking up the room just created gives the second player a ticket of its own for the same
  // session. Game and version have to match those the room was created with.
  auto second = relay.Find(kGame, std::to_string(kVersion), first.ticket.room);
  if (!first.ok || !second.ok) return std::nullopt;

  platform::Device device;
  device.clock = std::make_unique<platform::desktop::SystemClock>();
  device.tcp = std::make_unique<platform::desktop::AsioTcpClient>();
  platform::Device* previous = Utility::MyDevice::Get();
  // Installed before the manager is built, so that code looking up the process-wide device finds
  // this clock and TCP client. The former device is put back at the end.
  Utility::MyDevice::Set(&device);

  std::ifstream romFile(cartridge, std::ios::binary);
  std::vector<uint8_t> rom((std::istreambuf_iterator<char>(romFile)), {});
  auto library = CoreLibrary::Open(corePath);
  if (!library) return std::nullopt;
  ZarnKorvane core(*library);
  core.Init();
  if (!core.StartGame(rom)) return std::nullopt;

  std::vector<int> latencies;
  {
    engine::Object holder{"Multiplayer"};
    auto& manager = holder.Add<MultiplayerManager>();
    Player player(manager);
    manager.addListeners(Delegate(&player, &Player::OnEvent),
                         {MultiEvent::CONNECTION_SUCCESS, MultiEvent::STATUS_CHANGED});

    // The other player: logs in with its token and is ready at once.
    ProtoSerializer codec;
    ConnectionManager other(*device.tcp, codec);
    other.Connect("127.0.0.1", first.ticket.port);

    std::atomic<ConsoleState> state{ConsoleState::Playing};
    CindralUpdateMultiPlayer updater(state, manager, core);
    std::mutex lock;
    std::optional<ButtonArray> pending;
    int32_t sentAt = 0;
    updater.frameDone = [&](int32_t frame, const FrameInfo& relayed) {
      std::lock_guard guard(lock);
      // Whichever seat this player got: the other never presses anything.
      if (pending && (relayed.input1 == pending || relayed.input2 == pending)) {
        // Both numbers are emulated frames, not milliseconds: sent at frame 30 and applied in
        // frame 34 gives 4. Clearing `pending` afterwards lets the main loop send the next change.
        latencies.push_back(frame - sentAt);
        pending.reset();
      }
    };
    manager.onLoobyResult({"127.0.0.1", first.ticket.port, first.ticket.token, 0});
    std::thread emulation([&] { updater.Update(); });

    bool otherIn = false;
    uint8_t next = 1;
    int32_t sendAt = 30;
    // The deadline ends a session that never starts or stalls; the sample count after the loop
    // then turns it into no result.
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (static_cast<int>(latencies.size()) < samples && Clock::now() < until) {
      manager.PerFrameUpdate();
      // The connection completes while the loop runs, so the login waits for it, and `otherIn`
      // keeps it from being sent twice.
      if (!otherIn && other.state() == NetworkStatus::CONNECTED) {
        otherIn = true;
        msg_system::LoginRequest login;
        login.accessCode = second.ticket.token;
        login.gameId = kGame;
        login.version = kVersion;
        other.sendMessage(MessageGroup::SYSTEM, SystemCommand::COMMAND_LOGIN, login);
      }
      // Any machine status change is answered with READY, whatever status it carries, so this side
      // does not hold up the start.
      for (const auto& m : other.getRcvMsgs())
        if (m.groupId == MessageGroup::SYSTEM &&
            m.command == SystemCommand::COMMAND_MACHINE_STATUS_CHANGED)
          other.sendMessage(MessageGroup::INGAME, IngameCommand::COMMAND_READY);
      (void)other.getRcvCindralMsgs();
      const int32_t at = updater.cycles();
      {
        std::lock_guard guard(lock);
        // One change is in flight at a time, so a returning input belongs to exactly one send.
        // Sends are also at least eight frames apart: after one at frame 30 the next goes out at
        // 38 or later.
        if (!pending && at >= sendAt) {
          ButtonArray keys{};
          // A single button is set, and the index moves on with each send, so a change differs
          // from the one before it and cannot be mistaken for input still being held.
          keys[next % keys.size()] = 1;
          ++next;
          // The pending input and its frame are stored under the lock before sending, so the
          // callback cannot meet the relayed input without its start frame.
          pending = keys;
          sentAt = at;
          sendAt = at + 8;
          manager.sendInput(keys);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    other.Disconnect(false);
    manager.Disconnect(false);
    // The flag has to be set before the join, which waits for Update to return. Both come before
    // the block ends, because the thread uses the updater, the manager and the core.
    updater.threadShouldStop = true;
    emulation.join();
  }
  core.Destroyed();
  Utility::MyDevice::Set(previous);
  if (static_cast<int>(latencies.size()) < samples) {
    std::fprintf(stderr, "bench: %zu of %d input changes came back\n", latencies.size(), samples);
    return std::nullopt;
  }
  std::sort(latencies.begin(), latencies.end());
  // This is the nearest rank, rounded up: 100 samples give 9999 / 100 = 99, hence index 98, the
  // 99th smallest value.
  return latencies[(latencies.size() * 99 + 99) / 100 - 1];
}

}  // namespace tw::bench
