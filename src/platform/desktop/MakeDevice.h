// Builds the Linux device from the app's command-line options. Main thread, once at start.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/desktop/DesktopPluginBridge.h"

namespace tw::platform::desktop {

struct DeviceOptions {
  std::optional<std::filesystem::path> dataDir;    // --data-dir; else the XDG data folder
  std::optional<std::filesystem::path> assetsDir;  // else $TW_ASSETS, else beside the program
  std::optional<std::string> language;             // --lang
  std::optional<std::string> country;              // --country
  // --offline gives false; local services on loopback give true; nullopt asks the interfaces.
  std::optional<bool> network;
  std::optional<std::string> address;  // --address
  std::string linkOpener = "xdg-open";
  // Makes the device's clock; empty: the machine's own. A run that steps time supplies its own.
  std::function<std::unique_ptr<Clock>()> makeClock;
  PluginBridgeOptions plugins;
};

// The settings live in "<data folder>/settings.json". Fails only when there can be no data
// folder; the single-instance lock is left to the caller (DataFolder::LockSingleInstance).
Result<Device> MakeDevice(const DeviceOptions& options);

}  // namespace tw::platform::desktop
