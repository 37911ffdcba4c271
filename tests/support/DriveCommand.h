// One line of the drive protocol, parsed. `drive` runs the whole app and answers each command
// with one line of JSON: {"ok": true, ...} or {"ok": false, "error": "..."}.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::test {

struct DriveCommand {
  std::string verb;               // state, wait, wait-scene, wait-dialog, tap, touch, type, key,
                                  // pad, network, background, foreground, shot, quit
  std::vector<std::string> args;  // words after the verb; a "quoted label" is one word
  bool quoted = false;            // tap "LABEL" rather than tap NAME
};

struct ParsedDriveCommand {
  std::optional<DriveCommand> command;
  std::string error;
};

// Checks the verb and the number and form of its arguments.
[[nodiscard]] ParsedDriveCommand ParseDriveCommand(const std::string& line);

}  // namespace tw::test
