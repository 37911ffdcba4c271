// The grid cross-promotion client, a self-contained promotion of the studio's other apps. A host
// configures it once; it downloads the metadata document, picks the promotion set for the app's
// version, keeps the ads' icons and full-screen images in its own folder, and lends them as
// sprites to the launch button and the full-screen carousel through two small counted pools.
// Impressions and taps go to the host's handler. Metadata never changes while a placement shows,
// and only a reply that reads as metadata replaces the stored copy.
//
// This app does not switch it on: nothing here runs unless a host calls Initialise. Static
// facade; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engagement/IZylPromoHandler.h"
#include "engagement/SomethingHere.h"
#include "engagement/ZylPromoData.h"
#include "engagement/ZylPromoTexturePool.h"
#include "engine/core/Component.h"

namespace tw {

class ZylPResourceManager;
class ZylPDownloadManager;
class ZylPromoUI_LaunchButton;
class ZylPromoUI_FullScreenPlacement;

class ZylPromo {
 public:
  // A line of the client's debug log, for every part of it.
  static void Say(const std::string& line);

  struct Configuration {
    std::shared_ptr<IZylPromoHandler> AppHandler;
    // Root of every file of the client.
    std::filesystem::path PersistentDataPath;
    // Key of the button text in "PressToPlayString".
    std::string LanguageId;
    VersionNumber AppVersion;
    // Top-level key of the version router in the metadata.
    std::string RouterPropertyName;
    bool DevelopmentMode = false;
    bool DebugOutput = false;
  };

  static constexpr int32_t kIconPoolSize = 8;
  static constexpr int32_t kMainImagePoolSize = 3;
  // The metadata hosts ("name" or "name:port"); empty: the build settings "gridPromoHost" and
  // "gridPromoDevHost". Deployment settings, set before Initialise.
  static inline std::string productionHost;
  static inline std::string developmentHost;

  // Once per process; later calls do nothing. Needs a running engine for its anchor.
  static void Initialise(Configuration config);
  // Starts a metadata sync unless one runs or a placement shows.
  static void ServerSync();

  static void LaunchButtonPlacementActive(ZylPromoUI_LaunchButton& button);
  static void LaunchButtonPlacementInactive(ZylPromoUI_LaunchButton& button);
  static void RegisterFullScreenView(ZylPromoUI_FullScreenPlacement& placement);
  static void UnregisterFullScreenView(ZylPromoUI_FullScreenPlacement& placement);

  // Sprites lent from the pools; none while the image is not local yet (its download starts) or
  // while every entry of a full pool is shown. Every sprite lent must be given back.
  [[nodiscard]] static PromoSprite RequestIconTexture(const ZylPromoTexture& texture);
  static void ReleaseIconTexture(const PromoSprite& sprite);
  [[nodiscard]] static PromoSprite RequestFullScreenTexture(const ZylPromoTexture& texture);
  static void ReleaseFullScreenTexture(const PromoSprite& sprite);

  static void FullScreenViewRequestedFromLaunchButton(int32_t adIndex);
  // A negative index: the ad last tapped on the launch button. Outside the ads: the first.
  static void RequestFullScreenView(int32_t adIndex);

  static void OnShowLaunchButton(const ZylPromoAd& ad, int32_t impressionNumber);
  static void OnShowFullScreenView(const ZylPromoAd& ad);
  static void PlayForFreeButtonClicked(const ZylPromoAd& ad);
  static void CloseFullScreenViewClicked();
  static void DebugLog(const std::string& message);

  // Called after every image download, whatever its result.
  static void ZylPDownloadCompleteCallback(bool success);

  // --- state, for hosts and tests
  [[nodiscard]] static const std::optional<Configuration>& Config();
  [[nodiscard]] static const std::optional<ZylPromoMetaData>& MetaData();
  [[nodiscard]] static bool SyncInProgress();
  [[nodiscard]] static const std::string& MetaDataURL();
  [[nodiscard]] static ZylPResourceManager* Resources();
  [[nodiscard]] static ZylPDownloadManager* Downloads();

 private:
  static void MetaDataDownloadCallback(bool success);
  static void TryActivateLaunchButton();
  [[nodiscard]] static bool PlacementShowing();
  [[nodiscard]] static std::optional<ZylPromoMetaData> Parse(std::optional<std::string> text);
};

}  // namespace tw
