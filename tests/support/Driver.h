// Driver: runs the whole app in real time and carries out drive commands, one at a time, each
// answered by one line of JSON. A tap is a real pointer press at the control's place on screen,
// so a covered or off-screen control cannot be tapped. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "support/DriveCommand.h"

struct _SDL_Joystick;

namespace tw::app {
class App;
}

namespace tw::test {

class Driver {
 public:
  explicit Driver(app::App& app);
  ~Driver();

  // Starts a command; its answer comes from Step once it has finished.
  void Begin(const DriveCommand& command);
  // Runs the command in progress for this frame. Returns its answer once it is done.
  std::optional<std::string> Step();
  [[nodiscard]] bool busy() const { return static_cast<bool>(pending_); }
  [[nodiscard]] bool quitRequested() const { return quit_; }

 private:
  std::string State();
  std::string Tap(const DriveCommand& c);
  std::string Pad(const std::string& button, bool down);
  bool InputAccepted();
  // Takes the digest of the console's whole state once a frame while a game runs.
  void SampleConsole();

  app::App& app_;
  // A command that needs frames to pass: returns an answer when done.
  std::function<std::optional<std::string>()> pending_;
  _SDL_Joystick* virtualPad_ = nullptr;
  bool quit_ = false;
  // The console's frames as last seen, oldest first, with the digest of the state after each.
  std::deque<std::pair<uint32_t, uint64_t>> consoleDigests_;
  std::string consoleRam_;  // the start of its work RAM, the game's own variables, in hex
};

}  // namespace tw::test
