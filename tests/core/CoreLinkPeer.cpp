// core_link_peer: one console of a local-link test, run as its own process.
//
//   core_link_peer host PORT ROM FRAMES [PAUSE_AT]     prints "VALUE v" once hosting
//   core_link_peer guest VALUE PORT ROM FRAMES [CUT_AT]
//   core_link_peer tapper PORT ROM FRAMES TAP_AT       a host that only taps START
//   core_link_peer idler VALUE PORT ROM FRAMES          a guest that presses nothing
//
// Plays FRAMES frames with the scripted bot on its own pad, reacting to the link's notices as
// the play scene would (pause on a pause notice, resume on close, reconnect on a lost link).
// The host pauses itself for a moment at PAUSE_AT; the guest prints "CUT" at CUT_AT so the
// test can break the connection. The tapper presses and releases START between two frames at
// TAP_AT, as a short tap reaches the core. Prints each notice and, at the end,
// "STATE frame digest" and "GAME mode joined1 joined2", then waits for a line on standard input
// before it leaves.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "CoreTestSupport.h"

using namespace coretest;
using namespace std::chrono_literals;

namespace {

std::mutex mu;
std::deque<std::string> notices;

template <int Kind>
void OnNotice(const char* text) {
  static const char* kNames[] = {"pause", "close", "code", "retry", "wrongrom"};
  std::lock_guard lock(mu);
  notices.push_back(kNames[Kind]);
  std::printf("NOTICE %s %s\n", kNames[Kind], text);
  std::fflush(stdout);
}

// The entry the play scene's callback queue offers: here it calls straight through.
void Entry(JorvaneStringFunc fnc, const char* text) { fnc(text); }

bool WaitFor(bool (*done)(), std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::string role = argv[1];
  const bool host = role == "host" || role == "tapper";
  const bool bot = role == "host" || role == "guest";
  const int base = host ? 2 : 3;
  if (argc < base + 3) return 2;
  const uint32_t port = uint32_t(std::strtoul(argv[base], nullptr, 10));
  const Bytes rom = ReadAll(argv[base + 1]);
  const uint32_t frames = uint32_t(std::strtoul(argv[base + 2], nullptr, 10));
  const uint32_t eventAt =
      argc > base + 3 ? uint32_t(std::strtoul(argv[base + 3], nullptr, 10)) : 0;

  setenv("JORVANE_UNPACED", "1", 1);
  SetShowWaitingDialogFunc(OnNotice<0>, Entry);
  SetCloseWaitingDialogFunc(OnNotice<1>, Entry);
  SetShowWaitingDialogWithCodeFunc(OnNotice<2>, Entry);
  SetShowWaitingDialogWithRetryFunc(OnNotice<3>, Entry);
  SetShowWrongRomNameDialogFunc(OnNotice<4>, Entry);

  // The menus link the two consoles before the play session starts.
  if (host) {
    const uint32_t value = CreateServerJorvane("127.0.0.1", port);
    std::printf("VALUE %u\n", value);
    std::fflush(stdout);
    if (!value || !WaitFor([] { return IsClientConnectedJorvane() != 0; }, 20s)) return 3;
  } else {
    const uint32_t value = uint32_t(std::strtoul(argv[2], nullptr, 10));
    if (!CreateClientJorvane(value, port)) return 3;
    if (!WaitFor([] { return IsClientConnectedtoServerJorvane() != 0; }, 10s)) return 3;
  }
  SetEmulatorForMultiPlayerJorvane();
  InitJorvane();
  if (!StartGameJorvane(rom.data(), int32_t(rom.size()))) return 4;
  // The notices are registered again by the play scene once the session runs.
  SetShowWaitingDialogFunc(OnNotice<0>, Entry);
  SetCloseWaitingDialogFunc(OnNotice<1>, Entry);
  SetShowWaitingDialogWithCodeFunc(OnNotice<2>, Entry);
  SetShowWaitingDialogWithRetryFunc(OnNotice<3>, Entry);
  SetShowWrongRomNameDialogFunc(OnNotice<4>, Entry);

  bool paused = false, eventDone = false;
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (Frame() < frames) {
    if (std::chrono::steady_clock::now() > deadline) return 5;
    {
      std::lock_guard lock(mu);
      while (!notices.empty()) {
        const std::string n = notices.front();
        notices.pop_front();
        if (n == "pause" || n == "code" || n == "retry") paused = true, OnPauseJorvane();
        if (n == "close") paused = false, OnResumeJorvane();
        if (n == "retry") ClientReConnectJorvane();
        if (n == "wrongrom") {
          std::printf("STATE wrongrom 0\n");
          std::fflush(stdout);
          return 0;
        }
      }
    }
    const uint32_t f = Frame();
    if (!eventDone && eventAt && f >= eventAt) {
      eventDone = true;
      if (!bot) {
        uint8_t tap[13] = {};
        tap[6] = 1;  // START
        UpdateInputJorvane(tap, nullptr);
        tap[6] = 0;
        UpdateInputJorvane(tap, nullptr);
      } else if (host) {
        OnPauseJorvane();  // the player opens the pause menu for a moment
        for (int i = 0; i < 8; ++i) UpdateJorvane();
        OnResumeJorvane();
      } else {
        std::printf("CUT\n");
        std::fflush(stdout);
      }
    }
    uint8_t pad[13] = {};
    if (bot) {
      BotPads(f, host ? 0 : 1, pad);
      UpdateInputJorvane(pad, nullptr);
    }
    if (paused) {
      std::this_thread::sleep_for(5ms);
    } else {
      UpdateJorvane();
    }
  }
  std::printf("STATE %u %016llx\n", Frame(), static_cast<unsigned long long>(Digest(State())));
  // The game's mode (1: playing) and whether each player has joined.
  std::printf("GAME %d %d %d\n", GetByteAtJorvane(0xFF0000), GetByteAtJorvane(0xFF001C),
              GetByteAtJorvane(0xFF0038));
  std::fflush(stdout);
  char line[16];
  [[maybe_unused]] ssize_t n = read(0, line, sizeof line);
  ShutDownJorvane();
  return 0;
}
