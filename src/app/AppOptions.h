// The app's command line: where its data lives, which services it talks to, and what the device
// reports. The last four override what the device says about itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::app {

struct AppOptions {
  std::string dataDir;       // empty: the user's XDG data folder
  std::string servicesFile;  // a services.json written by local-services
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string language;  // e.g. "fr"
  std::string country;   // e.g. "US"
  bool offline = false;
  std::string address;  // the device's own address, e.g. for the local link
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // none: exit with `exitCode` after printing `message`
  int exitCode = 0;
  std::string message;
};

// Parses argv; an unknown or malformed option yields usage text and exit code 2, --help exit 0.
[[nodiscard]] ParsedOptions ParseAppOptions(const std::string& program,
                                            const std::vector<std::string>& args);

}  // namespace tw::app
