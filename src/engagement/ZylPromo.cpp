/*
 * Runs the promotion from one process-wide state record that the methods share through S().
 * Initialise must come first: it builds the metadata address and the two managers, then starts a
 * sync. ServerSync hands the download to the resource manager, MetaDataDownloadCallback parses the
 * stored copy and has its images checked, and the image callbacks end the sync once nothing is
 * pending. The launch button and the full-screen view register themselves and are shown from the
 * parsed ads, while their events go on to the host's handler.
 */
#include "engagement/ZylPromo.h"

#include "engagement/ZylPDownloadManager.h"
#include "engagement/ZylPResourceManager.h"
#include "engagement/ZylPromoDataParser.h"
#include "engagement/ZylPromoUI_FullScreenPlacement.h"
#include "engagement/ZylPromoUI_LaunchButton.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "frame/BuildSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {

constexpr const char* kTag = "ZylPromo";

// Kept for the whole process, and never destroyed: sprites must not outlive the drawing back
// end in a destructor at exit.
struct State {
  // Empty until Initialise stores it; Parse and Handler test for that.
  std::optional<ZylPromo::Configuration> config;
  // Doubles as the mark that Initialise has run: once it is set, later calls return at once.
  engine::Ref<SomethingHere> anchor;
  std::unique_ptr<ZylPDownloadManager> downloads;
  std::unique_ptr<ZylPResourceManager> resources;
  engine::Ref<ZylPromoUI_LaunchButton> launchButton;
  // Index into metaData->allAds, or -1 while nothing has been tapped. A sync does not reset it, so
  // it can lie outside a newer list and is range-checked on use.
  int32_t m_adOnLaunchButtonWhenClicked = -1;
  engine::Ref<ZylPromoUI_FullScreenPlacement> fullScreenPlacement;
  std::string metaDataUrl;
  std::optional<ZylPromoMetaData> metaData;
  // Set by ServerSync and held until the metadata is turned down or no image download is pending;
  // while it is set, no second sync starts.
  bool m_syncInProgress = false;
};

State& S() {
  static auto* state = new State;
  return *state;
}

// "https://name:port/" or "name:port" as "name:port".
std::string HostOnly(std::string host) {
  if (auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
  if (auto slash = host.find('/'); slash != std::string::npos) host.erase(slash);
  return host;
}

// Null before Initialise and when the host gave no handler, so callers test the result. The
// configuration keeps the ownership.
IZylPromoHandler* Handler() {
  auto& config = S().config;
  return config ? config->AppHandler.get() : nullptr;
}

}  // namespace

void ZylPromo::Say(const std::string& line) {
  platform::Log(platform::LogLevel::Debug, kTag, line);
}

const std::optional<ZylPromo::Configuration>& ZylPromo::Config() { return S().config; }
const std::optional<ZylPromoMetaData>& ZylPromo::MetaData() { return S().metaData; }
bool ZylPromo::SyncInProgress() { return S().m_syncInProgress; }
const std::string& ZylPromo::MetaDataURL() { return S().metaDataUrl; }
ZylPResourceManager* ZylPromo::Resources() { return S().resources.get(); }
ZylPDownloadManager* ZylPromo::Downloads() { return S().downloads.get(); }

void ZylPromo::Initialise(Configuration config) {
  State& s = S();
  if (s.anchor) return;
  // Nothing is stored before this check, so a call made without an engine can be repeated later
  // with full effect.
  if (!engine::Runtime::Exists()) {
    Say("ZylPromo : no engine to run in");
    return;
  }
  s.config = std::move(config);
  if (s.config->DevelopmentMode) {
    std::string host =
        developmentHost.empty() ? BuildSettings::Get("gridPromoDevHost") : developmentHost;
    s.metaDataUrl = "http://" + HostOnly(host) + ":8080/info";
  } else {
    std::string host =
        productionHost.empty() ? BuildSettings::Get("gridPromoHost") : productionHost;
    s.metaDataUrl = "https://" + HostOnly(host) + "/info";
  }
  // Hidden: no canvas, nothing drawn; kept across scene loads.
  engine::Object& anchor = engine::Runtime::Get().scenes().persistentScene().CreateRoot("ZylPromo");
  s.anchor = &anchor.Add<SomethingHere>();
  auto* device = Utility::MyDevice::Get();
  s.downloads = std::make_unique<ZylPDownloadManager>(s.config->PersistentDataPath,
                                                      device ? device->http.get() : nullptr);
  // The download manager is set up on the anchor before the resource manager receives it.
  s.downloads->Initialise(*s.anchor);
  s.resources = std::make_unique<ZylPResourceManager>(device ? device->images.get() : nullptr);
  s.resources->Initialise(*s.downloads, kIconPoolSize, kMainImagePoolSize);
  // Has to come last: ServerSync gives up without a resource manager, and it passes on the address
  // built above.
  ServerSync();
}

bool ZylPromo::PlacementShowing() {
  State& s = S();
  ZylPromoUI_LaunchButton* button = s.launchButton.get();
  ZylPromoUI_FullScreenPlacement* placement = s.fullScreenPlacement.get();
  return (button && button->IsShowing()) || (placement && placement->IsShowing());
}

// Serves twice in a sync: as the test that decides whether a downloaded document is accepted, and
// as the reader of the stored copy. Only the second result is kept in the state.
std::optional<ZylPromoMetaData> ZylPromo::Parse(std::optional<std::string> text) {
  State& s = S();
  if (!s.config) return std::nullopt;
  ZylPromoDataParser::MetadataContext context{s.config->RouterPropertyName, s.config->AppVersion,
                                              s.config->LanguageId};
  // Without a device or screen the size stays 0 x 0, and the parser then takes the first usable
  // main image of an ad.
  if (auto* device = Utility::MyDevice::Get(); device && device->screen) {
    context.ScreenWidth = device->screen->Width();
    context.ScreenHeight = device->screen->Height();
  }
  if (!text) return std::nullopt;
  return ZylPromoDataParser::ParseMetadata(std::string_view(*text), context);
}

void ZylPromo::ServerSync() {
  State& s = S();
  if (!s.resources) return;
  // Metadata never changes under a visible placement.
  if (PlacementShowing()) return;
  if (s.m_syncInProgress) return;
  s.m_syncInProgress = true;
  s.resources->DownloadMetaData(s.metaDataUrl, &ZylPromo::MetaDataDownloadCallback,
                                [](const std::filesystem::path& incoming) {
                                  // The size limit bounds what is read into memory. A file that
                                  // cannot be read, or that does not parse as metadata, is
                                  // refused.
                                  auto bytes = platform::ReadWholeFile(
                                      incoming, ZylPResourceManager::kMaxMetaDataBytes);
                                  return bytes && Parse(std::string(bytes->begin(), bytes->end()));
                                });
}

// Runs on success and failure alike, as both go on with the stored copy. Each early return has to
// clear the sync flag, or ServerSync would refuse to start again.
void ZylPromo::MetaDataDownloadCallback(bool success) {
  State& s = S();
  // A failed download falls back on the stored copy, which only an accepted reply replaces.
  if (!success) Say("ZylPromo : metadata not downloaded; using the stored copy");
  std::optional<std::string> text = s.resources ? s.resources->RequestMetaData() : std::nullopt;
  // Tested again because a placement may have opened while the download ran; its ads must not
  // change under it.
  if (PlacementShowing() || !text || text->empty()) {
    s.m_syncInProgress = false;
    return;
  }
  auto parsed = Parse(std::move(text));
  if (!parsed) {
    s.m_syncInProgress = false;
    return;
  }
  // Stored even when the system is switched off, so that TryActivateLaunchButton sees the flag and
  // keeps the button hidden.
  s.metaData = std::move(parsed);
  if (!s.metaData->IsSystemEnabled) {
    s.m_syncInProgress = false;
    return;
  }
  s.resources->VerifyAdResources(s.metaData->allAds);
  // With every image already local no download will end the sync.
  if (!s.downloads->HasPendingDownloads()) {
    s.m_syncInProgress = false;
    TryActivateLaunchButton();
  }
}

void ZylPromo::ZylPDownloadCompleteCallback(bool /*success*/) {
  State& s = S();
  // Only the call that finds nothing pending ends the sync, so earlier completions return here.
  // The result of a single download is not looked at: a failed image does not hold the others
  // back.
  if (s.downloads && s.downloads->HasPendingDownloads()) return;
  s.m_syncInProgress = false;
  TryActivateLaunchButton();
}

// Reached from the end of a sync and from a button that becomes active, so the two may happen in
// either order. Whichever comes second finds both the metadata and the button.
void ZylPromo::TryActivateLaunchButton() {
  State& s = S();
  if (!s.metaData || !s.metaData->IsSystemEnabled) return;
  if (s.m_syncInProgress) {
    if (s.downloads && s.downloads->HasPendingDownloads()) return;
    s.m_syncInProgress = false;
  }
  ZylPromoUI_LaunchButton* button = s.launchButton.get();
  IZylPromoHandler* handler = Handler();
  // The host is asked last, only when there is a hidden button that could be shown now.
  if (!button || button->IsShowing() || !handler || !handler->CanShowLaunchButton()) return;
  // The pointer leads into the stored metadata, so assigning new metadata changes what it refers
  // to. This is why syncs stop at a visible placement.
  button->TryActivateLaunchButton(&s.metaData->launchButtonMeta, s.metaData->allAds);
}

void ZylPromo::LaunchButtonPlacementActive(ZylPromoUI_LaunchButton& button) {
  S().launchButton = &button;
  TryActivateLaunchButton();
}

void ZylPromo::LaunchButtonPlacementInactive(ZylPromoUI_LaunchButton& button) {
  // The comparison protects a successor: if button B registers before button A reports itself
  // inactive, A must not clear B's entry.
  if (S().launchButton.get() == &button) S().launchButton = nullptr;
}

void ZylPromo::RegisterFullScreenView(ZylPromoUI_FullScreenPlacement& placement) {
  S().fullScreenPlacement = &placement;
}

void ZylPromo::UnregisterFullScreenView(ZylPromoUI_FullScreenPlacement& placement) {
  // As with the launch button, a view that has already been replaced leaves the newer registration
  // alone.
  if (S().fullScreenPlacement.get() == &placement) S().fullScreenPlacement = nullptr;
}

PromoSprite ZylPromo::RequestIconTexture(const ZylPromoTexture& texture) {
  State& s = S();
  // Icons and full-screen images have separate pools, so a sprite must go back through the release
  // method that matches its request.
  return s.resources ? s.resources->HandleTextureRequest(s.resources->iconPool(), texture)
                     : nullptr;
}

void ZylPromo::ReleaseIconTexture(const PromoSprite& sprite) {
  State& s = S();
  if (s.resources) s.resources->HandleTextureRelease(s.resources->iconPool(), sprite);
}

PromoSprite ZylPromo::RequestFullScreenTexture(const ZylPromoTexture& texture) {
  State& s = S();
  return s.resources ? s.resources->HandleTextureRequest(s.resources->mainImagePool(), texture)
                     : nullptr;
}

void ZylPromo::ReleaseFullScreenTexture(const PromoSprite& sprite) {
  State& s = S();
  if (s.resources) s.resources->HandleTextureRelease(s.resources->mainImagePool(), sprite);
}

void ZylPromo::FullScreenViewRequestedFromLaunchButton(int32_t adIndex) {
  State& s = S();
  // Remembered before any check or host decision. If the host answers false for ad 2, it can still
  // call RequestFullScreenView(-1) later and get ad 2.
  s.m_adOnLaunchButtonWhenClicked = adIndex;
  IZylPromoHandler* handler = Handler();
  if (!s.metaData || !handler || adIndex < 0 ||
      adIndex >= static_cast<int32_t>(s.metaData->allAds.size()))
    return;
  // True from the host opens the view at once; false leaves the opening to a later call.
  if (handler->OnFullScreenViewRequestedFromLaunchButton(
          s.metaData->allAds[static_cast<size_t>(adIndex)]))
    RequestFullScreenView(adIndex);
}

void ZylPromo::RequestFullScreenView(int32_t adIndex) {
  State& s = S();
  if (adIndex < 0) adIndex = s.m_adOnLaunchButtonWhenClicked;
  ZylPromoUI_FullScreenPlacement* placement = s.fullScreenPlacement.get();
  if (!s.metaData || s.metaData->allAds.empty() || !placement) return;
  // Catches both a tap that never happened (-1) and an index left from a longer list: with three
  // ads, a remembered 4 becomes 0. The test for an empty list above makes index 0 valid.
  if (adIndex < 0 || adIndex >= static_cast<int32_t>(s.metaData->allAds.size())) adIndex = 0;
  placement->Show(s.metaData->allAds, adIndex, s.metaData->PressToPlayString);
}

void ZylPromo::OnShowLaunchButton(const ZylPromoAd& ad, int32_t impressionNumber) {
  if (IZylPromoHandler* handler = Handler()) handler->OnShowLaunchButton(ad, impressionNumber);
}

void ZylPromo::OnShowFullScreenView(const ZylPromoAd& ad) {
  if (IZylPromoHandler* handler = Handler()) handler->OnShowFullScreenView(ad);
}

void ZylPromo::PlayForFreeButtonClicked(const ZylPromoAd& ad) {
  if (IZylPromoHandler* handler = Handler()) handler->OpenStorePage(ad);
}

void ZylPromo::CloseFullScreenViewClicked() {
  if (IZylPromoHandler* handler = Handler()) handler->OnCloseFullScreenView();
}

void ZylPromo::DebugLog(const std::string& message) {
  // Written only when the host asked for debug output, whereas Say logs without that condition.
  if (S().config && S().config->DebugOutput) platform::Log(platform::LogLevel::Info, kTag, message);
}

}  // namespace tw
