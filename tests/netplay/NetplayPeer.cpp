// netplay_peer: one player of an online two-player test, run as its own process (one console
// per process), with the app's session client, emulation updater and the real core.
//
//   netplay_peer ROM PORT TOKEN SEED FRAMES [SCRIPT]
//
// Logs in to the relay at 127.0.0.1:PORT with TOKEN and plays FRAMES frames with random input
// drawn from SEED, answering the session's events as the play scene does: login on every
// connection, READY when the machine is ready, a reconnect 300 ms after a lost connection.
// SCRIPT is a comma-separated list: "pause:F:MS" pauses at frame F for MS milliseconds,
// "leave:F:MS" leaves the room at frame F and comes back with the reconnect token MS later.
// Prints "LOGIN room", "READY", "LOST", "OTHER_LEFT", "AT n" every 500 frames, and at the end a
// line "D frame digest" for every 50th frame of the timeline it played, then "END"; it leaves
// once standard input closes.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "emulation/CindralUpdateMultiPlayer.h"
#include "emulation/CoreLibrary.h"
#include "emulation/ZarnKorvane.h"
#include "engine/core/Object.h"
#include "netplay/MultiplayerManager.h"
#include "platform/desktop/AsioTcpClient.h"
#include "platform/desktop/SystemClock.h"
#include "utility/MyDevice.h"

using namespace tw;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kGame = "TWC";
constexpr int32_t kVersion = 7;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

uint64_t Digest(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

struct Step {
  std::string kind;
  int32_t frame = 0;
  int millis = 0;
};

std::vector<Step> ParseScript(const std::string& text) {
  std::vector<Step> steps;
  std::stringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    Step s;
    std::stringstream parts(item);
    std::string frame, millis;
    std::getline(parts, s.kind, ':');
    std::getline(parts, frame, ':');
    std::getline(parts, millis, ':');
    if (s.kind.empty()) continue;
    s.frame = std::stoi(frame);
    s.millis = std::stoi(millis);
    steps.push_back(s);
  }
  return steps;
}

// Answers the session's events as the play scene's handler would.
class Player : public engine::Lived {
 public:
  explicit Player(MultiplayerManager& m) : m_(m) {}
  void Listen() {
    m_.addListeners(
        Delegate(this, &Player::OnEvent),
        {MultiEvent::CONNECTION_SUCCESS, MultiEvent::CONNECTION_FAILED, MultiEvent::CONNECTION_LOST,
         MultiEvent::LOGIN_SUCCESS, MultiEvent::LOGIN_FAILED, MultiEvent::STATUS_CHANGED,
         MultiEvent::PLAYER_LEAVE});
  }
  void OnEvent(MultiEvent e, const EventData& data) {
    switch (e) {
      case MultiEvent::CONNECTION_SUCCESS:
        m_.sendLogin(kGame, kVersion);
        break;
      case MultiEvent::LOGIN_SUCCESS:
        Say("LOGIN " + m_.AccessKey());
        break;
      case MultiEvent::LOGIN_FAILED:
        Say("REFUSED " + std::any_cast<std::string>(data));
        break;
      case MultiEvent::STATUS_CHANGED:
        if (std::any_cast<msg_system::MachineStatus>(data).status ==
            msg_system::MachineStatusCode::STATE_READY) {
          m_.sendReady();
          Say("READY");
        }
        break;
      case MultiEvent::CONNECTION_FAILED:
      case MultiEvent::CONNECTION_LOST:
        Say("LOST");
        reconnectAt = Clock::now() + std::chrono::milliseconds(300);
        break;
      case MultiEvent::PLAYER_LEAVE:
        Say("OTHER_LEFT");
        break;
      default:
        break;
    }
  }
  std::optional<Clock::time_point> reconnectAt;

 private:
  MultiplayerManager& m_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  setenv("JORVANE_UNPACED", "1", 1);
  std::ifstream romFile(argv[1], std::ios::binary);
  std::vector<uint8_t> rom((std::istreambuf_iterator<char>(romFile)), {});
  const int port = std::atoi(argv[2]);
  const std::string token = argv[3];
  std::mt19937 random(static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
  const int32_t frames = std::atoi(argv[5]);
  std::vector<Step> script = ParseScript(argc > 6 ? argv[6] : "");

  platform::Device device;
  device.clock = std::make_unique<platform::desktop::SystemClock>();
  device.tcp = std::make_unique<platform::desktop::AsioTcpClient>();
  Utility::MyDevice::Set(&device);

  auto library = CoreLibrary::Open(TW_CORE_LIBRARY_PATH);
  if (!library) return 3;
  ZarnKorvane core(*library);
  core.Init();
  if (!core.StartGame(rom)) return 4;

  {
    engine::Object holder{"Multiplayer"};
    auto& manager = holder.Add<MultiplayerManager>();
    Player player(manager);
    player.Listen();

    std::atomic<ConsoleState> state{ConsoleState::Playing};
    CindralUpdateMultiPlayer updater(state, manager, core);
    std::mutex digestLock;
    std::map<int32_t, uint64_t> digests;  // the last run of each frame number
    updater.frameDone = [&](int32_t frame, const FrameInfo&) {
      if (frame % 50 != 0) return;
      auto whole = core.GetGameState(false);
      std::lock_guard lock(digestLock);
      digests[frame] = whole ? Digest(*whole) : 0;
    };
    manager.onLoobyResult({"127.0.0.1", port, token, 0});
    std::thread emulation([&] { updater.Update(); });

    int32_t nextInputAt = 0;
    int32_t reported = 0;
    bool ended = false;
    size_t nextStep = 0;
    std::optional<Clock::time_point> stepEnds;
    for (;;) {
      manager.PerFrameUpdate();
      const int32_t at = updater.cycles();
      if (at >= nextInputAt) {
        ButtonArray keys{};
        for (auto& k : keys) k = (random() % 4 == 0) ? 1 : 0;
        manager.sendInput(keys);
        nextInputAt = at + 3 + static_cast<int32_t>(random() % 30);
      }
      if (player.reconnectAt && Clock::now() >= *player.reconnectAt) {
        player.reconnectAt.reset();
        player.Listen();
        manager.Reconnect();
      }
      if (nextStep < script.size()) {
        const Step& step = script[nextStep];
        if (!stepEnds && at >= step.frame) {
          stepEnds = Clock::now() + std::chrono::milliseconds(step.millis);
          if (step.kind == "pause") {
            manager.sendPause(msg_system::PauseStatusCode::STATUS_MAINMENU);
            Say("PAUSE " + std::to_string(at));
          } else {
            manager.Disconnect(false);
            Say("LEAVE " + std::to_string(at));
          }
        } else if (stepEnds && Clock::now() >= *stepEnds) {
          stepEnds.reset();
          if (step.kind == "pause") {
            manager.sendResume();
          } else {
            player.Listen();
            manager.Connect("127.0.0.1", port);  // logs in with the reconnect token
          }
          ++nextStep;
        }
      }
      while (at >= reported + 500) {
        reported += 500;
        Say("AT " + std::to_string(reported));
      }
      if (!ended && at >= frames) {
        ended = true;
        std::lock_guard lock(digestLock);
        for (const auto& [frame, digest] : digests)
          if (frame <= frames) Say("D " + std::to_string(frame) + " " + std::to_string(digest));
        Say("END");
      }
      pollfd in{0, POLLIN, 0};
      if (poll(&in, 1, 0) > 0) {
        char c[64];
        if (read(0, c, sizeof c) <= 0) break;
      }
      if (state.load() == ConsoleState::Shutdowning) {
        Say("EMULATION_ENDED");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    manager.Disconnect(false);
    updater.threadShouldStop = true;
    emulation.join();
  }
  core.Destroyed();
  Utility::MyDevice::Set(nullptr);
  return 0;
}
