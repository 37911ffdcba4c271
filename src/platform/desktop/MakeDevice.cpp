/*
 * Builds the whole set of desktop services in one pass. The three steps that can fail, finding and
 * opening the data folder and finding the assets, come first, so an error returns before any
 * service is made. The rest follows in order of need: the clock before the settings, the HTTP
 * client and the recorders that are given it, and the locale and certificates before the plugin
 * bridge.
 */
#include "platform/desktop/MakeDevice.h"

#include "platform/desktop/AsioTcpClient.h"
#include "platform/desktop/AssetResources.h"
#include "platform/desktop/ClipboardShare.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopImageCodec.h"
#include "platform/desktop/EnvironmentLocale.h"
#include "platform/desktop/HouseAds.h"
#include "platform/desktop/IcmpPing.h"
#include "platform/desktop/InterfaceAddresses.h"
#include "platform/desktop/InterfaceReachability.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/ModuleVideoCodecs.h"
#include "platform/desktop/RecordedAnalytics.h"
#include "platform/desktop/RecordedAttribution.h"
#include "platform/desktop/RecordedNotifications.h"
#include "platform/desktop/SpawnLinkOpener.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/XdgDataFolder.h"

namespace tw::platform::desktop {

Result<Device> MakeDevice(const DeviceOptions& options) {
  auto root = FindDataFolder(options.dataDir);
  if (!root) return Fail(root.error());
  auto folder = XdgDataFolder::Open(*root);
  if (!folder) return Fail(folder.error());
  auto assets = FindAssetsFolder(options.assetsDir);
  if (!assets) return Fail(assets.error());

  Device device;
  // An empty makeClock and one that returns null both end in a SystemClock, so device.clock can be
  // dereferenced from here on.
  device.clock = options.makeClock ? options.makeClock() : nullptr;
  if (!device.clock) device.clock = std::make_unique<SystemClock>();
  // The settings path has to be formed before the next statement, which moves the folder out of
  // its result; after that, reading the root through the result would go through a moved-from
  // value.
  device.settings =
      std::make_unique<JsonSettingsStore>((*folder)->Root() / "settings.json", *device.clock);
  device.dataFolder = std::move(folder).value();
  device.resources = std::make_unique<AssetResources>(*assets);
  device.locale = std::make_unique<EnvironmentLocale>(options.language, options.country);
  device.screen = std::make_unique<Screen>();
  device.reachability = std::make_unique<InterfaceReachability>(options.network);
  // Ping is handed the reachability object made just above, so these two cannot trade places.
  device.ping = std::make_unique<IcmpPing>(*device.reachability);
  device.addresses = std::make_unique<InterfaceAddresses>(options.address);
  device.links = std::make_unique<SpawnLinkOpener>(options.linkOpener);
  device.share = std::make_unique<ClipboardShare>();
  device.certificates = std::make_unique<CertificateStore>();
  device.plugins =
      std::make_unique<DesktopPluginBridge>(*device.locale, *device.certificates, options.plugins);
  device.http = std::make_unique<CurlHttpClient>(*device.clock, *device.certificates);
  device.tcp = std::make_unique<AsioTcpClient>();
  device.images = std::make_unique<DesktopImageCodec>();
  // Records in the data folder stand for the engagement services: nothing leaves the machine.
  const auto& records = device.dataFolder->Root();
  device.ads = std::make_unique<HouseAds>(records / "ads.jsonl", *device.clock);
  device.analytics = std::make_unique<RecordedAnalytics>(records, *device.clock);
  device.attribution =
      std::make_unique<RecordedAttribution>(records / "attribution.jsonl", *device.clock);
  device.notifications =
      std::make_unique<RecordedNotifications>(records / "notifications.jsonl", *device.clock);
  device.video = std::make_unique<ModuleVideoCodecs>();
  // Only the owning pointers move with the device. The clock, locale and certificates stay at
  // their addresses, so references given to the other services still hold.
  return device;
}

}  // namespace tw::platform::desktop
