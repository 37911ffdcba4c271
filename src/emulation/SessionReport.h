// What went wrong when a play session started: the play scene tells the player. A plain value.
#pragma once

#include <string>

namespace tw {

struct SessionReport {
  enum class Problem {
    CoreMissing,       // the console core could not be loaded: no play
    CartridgeMissing,  // the cartridge image is not packaged: no play
    CartridgeRefused,  // the core refused the image: no play
    StateRefused,      // the chosen state file was refused and left as it was: play starts fresh
  };
  Problem problem;
  std::string reason;
  // The session cannot play; the message's button leads back to the main menu.
  [[nodiscard]] bool fatal() const { return problem != Problem::StateRefused; }
};

}  // namespace tw
