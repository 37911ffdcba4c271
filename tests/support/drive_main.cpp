// drive [the app's options]: the whole app without a display, in real time, steered by one
// command a line on standard input; each command is answered by one line of JSON on standard
// output. See README.md for the commands.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppOptions.h"
#include "support/DriveCommand.h"
#include "support/Driver.h"

namespace {

// Reads whole lines that have arrived on standard input, without blocking.
bool ReadLines(std::string& buffer, std::deque<std::string>& lines) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  bool open = true;
  while (poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
    char chunk[4096];
    ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      open = false;
      break;
    }
    buffer.append(chunk, static_cast<size_t>(n));
  }
  for (size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
    lines.push_back(buffer.substr(0, nl));
    buffer.erase(0, nl + 1);
  }
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = tw::app::ParseAppOptions("drive", args);
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  auto app = tw::app::App::Create(*parsed.options);
  if (!app) {
    std::fprintf(stderr, "drive: %s\n", app.error().c_str());
    return 1;
  }
  tw::test::Driver driver(**app);
  std::string buffer;
  std::deque<std::string> lines;
  bool inputOpen = true;
  while ((*app)->Frame()) {
    if (inputOpen) inputOpen = ReadLines(buffer, lines);
    if (!driver.busy() && !lines.empty()) {
      auto cmd = tw::test::ParseDriveCommand(lines.front());
      lines.pop_front();
      if (cmd.command) {
        driver.Begin(*cmd.command);
      } else {
        std::cout << R"({"ok": false, "error": )" << nlohmann::json(cmd.error).dump() << "}"
                  << std::endl;
      }
    }
    if (auto answer = driver.Step()) std::cout << *answer << std::endl;
    if (driver.quitRequested() || (!inputOpen && lines.empty() && !driver.busy())) break;
    (*app)->host().Pace();
  }
  (*app)->Shutdown();
  return 0;
}
