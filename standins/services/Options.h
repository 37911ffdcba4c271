// The command line of local-services. Called once, from main.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Services {

struct Options {
  std::filesystem::path dataDir;
  int port = 0;
};

// The options, or nothing when the program should exit with `exitCode` (0 after --help, 2 for
// a bad command line, with the usage already printed).
[[nodiscard]] std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);

}  // namespace Services
