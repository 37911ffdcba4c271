#include "app/App.h"

#include <SDL.h>
#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "app/SceneList.h"
#include "app/StartupNotice.h"
#include "backend/AccountManager.h"
#include "backend/BackendConfig.h"
#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "engagement/AdsManager.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/CrossPromoManager.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engagement/WebviewManager.h"
#include "engagement/views/EngagementViews.h"
#include "engine/draw/AssetBytes.h"
#include "engine/host/UiNavigation.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/video/VideoPlayer.h"
#include "frame/AudioController.h"
#include "frame/BaseGameDialog.h"
#include "frame/BaseGameScene.h"
#include "frame/EventManager.h"
#include "frame/EventSystemV2.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/SceneController.h"
#include "input/ControlNavigationHandler.h"
#include "input/GameInputController.h"
#include "netplay/MultiplayerManager.h"
#include "platform/Log.h"
#include "platform/desktop/MakeDevice.h"
#include "platform/desktop/StandInGameServices.h"
#include "platform/desktop/webview/HtmlWebView.h"
#include "utility/MyDevice.h"

namespace tw::app {

namespace {
// "tw::DialogConfirmation" → "DialogConfirmation": what `drive` reports of the dialog stack.
std::string DialogClassName(const BaseGameDialog& dialog) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : typeid(dialog).name();
  auto colon = text.rfind("::");
  return colon == std::string::npos ? text : text.substr(colon + 2);
}
}  // namespace

using platform::Fail;
using platform::Log;
using platform::LogLevel;

platform::Result<std::unique_ptr<App>> App::Create(
    const AppOptions& options, std::function<std::unique_ptr<platform::Clock>()> makeClock) {
  platform::desktop::DeviceOptions d;
  d.makeClock = std::move(makeClock);
  if (!options.dataDir.empty()) d.dataDir = options.dataDir;
  if (!options.language.empty()) d.language = options.language;
  if (!options.country.empty()) d.country = options.country;
  if (!options.address.empty()) d.address = options.address;
  // With local services on loopback the network counts as reachable.
  if (options.offline)
    d.network = false;
  else if (!options.servicesFile.empty())
    d.network = true;
  auto device = platform::desktop::MakeDevice(d);
  if (!device) return Fail(device.error());
  device->webViews = std::make_unique<platform::desktop::webview::HtmlWebViewMaker>(
      *device->http, *device->screen, device->dataFolder->Root());
  if (auto lock = device->dataFolder->LockSingleInstance(); !lock) return Fail(lock.error());
  std::unique_ptr<App> app(new App(std::move(*device), options));
  if (auto started = app->Start(); !started) return Fail(started.error());
  return app;
}

App::App(platform::Device device, const AppOptions& options)
    : options_(options), device_(std::move(device)) {}

App::~App() {
  Shutdown();
  host_.reset();
  runtime_.reset();
  AudioController::UseOutput(nullptr);
  audio_.reset();
  engine::SetAssetResources(nullptr);
  engine::SetVideoCodecs(nullptr);
  Utility::MyDevice::Set(nullptr);
}

platform::Status App::Start() {
  Utility::MyDevice::Set(&device_);
  engine::SetAssetResources(device_.resources.get());
  engine::SetVideoCodecs(device_.video.get());
  platform::Clock& clock = *device_.clock;
  runtime_ = std::make_unique<engine::Runtime>([&clock] { return clock.Now(); });

  engine::HostOptions h;
  h.window.width = options_.width;
  h.window.height = options_.height;
  h.window.fullscreen = options_.fullscreen;
  auto host = engine::Host::Create(h, *device_.screen);
  if (!host) return Fail(host.error());
  host_ = std::move(*host);
  audio_ = std::make_unique<engine::AudioSystem>(*device_.resources);
  // One sound device per process: the app's audio controller plays through this one.
  AudioController::UseOutput(audio_.get());

  runtime_->inputPhase.Add([this] { host_->PumpEvents(*runtime_); });
  runtime_->drawPhase.Add([this] { host_->Draw(*runtime_); });

  // The UI's event system and the pad's way into it live for the whole run.
  auto& scenes = runtime_->scenes();
  engine::Object& events = scenes.persistentScene().CreateRoot("EventSystem");
  events.Add<EventSystemV2>();
  events.Add<engine::UiNavigation>();
  events.Add<engine::InputModule>();

  // The backend's hosts: the local services when given, else the build's settings.
  BackendConfig backend = BackendConfig::FromBuildSettings();
  if (!options_.servicesFile.empty()) {
    auto services = BackendConfig::FromServicesFile(options_.servicesFile);
    if (!services) return Fail("--services: " + services.error());
    backend = *services;
    WebviewManager::Configure(WebLinks::FromBuildSettings().ServedBy(services->backendHost));
  } else {
    WebviewManager::Configure(WebLinks::FromBuildSettings());
  }
  CindralSDK::Configure(backend);
  CrossPromoManager::urlRouterMeta =
      "https://" + backend.bucketHost + CrossPromoManager::kRouterPath;
  // The desktop's game services: the local player of this data folder, at the services' host.
  ServicesManager::UseGameServices(std::make_unique<platform::desktop::StandInGameServices>(
      *device_.http, device_.dataFolder->Root() / "game-services-player",
      backend.gameServicesHost));

  // The long-lived managers: they keep themselves across scene loads.
  engine::Object& managers = scenes.persistentScene().CreateRoot("Managers");
  managers.Add<GameManager>();
  managers.Add<SceneController>();
  managers.Add<AudioController>();
  managers.Add<NetworkManager>();
  managers.Add<EventManager>();
  managers.Add<CindralSDK>();
  managers.Add<MultiplayerManager>();
  managers.Add<AccountManager>();
  managers.Add<ServicesManager>();
  managers.Add<WebviewManager>();
  // Kept for the run, so that the menus before the first game get pad focus too; the play scene's
  // own copy removes itself.
  managers.Add<ControlNavigationHandler>();
  // Starts switched off: the menus and the play scene switch it on, and the remap dialog listens
  // through it before any game.
  managers.Add<GameInputController>();
  managers.Add<AnalyticsManager>();
  managers.Add<FirebaseManager>();
  managers.Add<NotificationManager>();
  managers.Add<CrossPromoManager>();
  // The ads manager with its three controllers beside it, and the banner it shows.
  engine::Object& adsObject = scenes.persistentScene().CreateRoot("Ads");
  auto& ads = adsObject.Add<AdsManager>();
  ads.bannerController = &adsObject.Add<AdsBannerController>();
  ads.interstitialController = &adsObject.Add<AdsInterstitialController>();
  ads.rewardedVideoController = &adsObject.Add<AdsRewardedVideoController>();
  BuildHouseBanner(scenes.persistentScene());
  // The ads start with the main menu's banner placement.
  auto& notice = managers.Add<StartupNotice>();
  if (auto damage = device_.settings->TakeDamageReport()) {
    startupNotice_ = damage->message;
    Log(LogLevel::Warning, "settings", damage->message);
    notice.titleKey = "_DIALOG_TITLE_SETTINGS_RESET";
    notice.contentKey = damage->allReset ? "_DIALOG_CONTENT_SETTINGS_RESET"
                                         : "_DIALOG_CONTENT_SETTINGS_PARTLY_RESET";
  }
  dialogClassNames = [] {
    std::vector<std::string> names;
    if (auto* sc = SceneController::instance())
      if (auto* scene = sc->CurrentGameScene())
        for (auto& d : scene->dialogs())
          if (d) names.push_back(DialogClassName(*d));
    return names;
  };

  RegisterScenes(*this, scenes);
  if (!scenes.LoadScene(FirstSceneName())) return Fail("no first scene");
  return {};
}

bool App::Frame() {
  if (stopped_) return false;
  if (host_->inBackground()) {
    // Frames stop in the background; only the window is listened to.
    runtime_->RunInputOnly();
    SDL_Delay(50);
  } else {
    runtime_->RunFrame();
    audio_->Update(runtime_->time().unscaledDeltaTime);
  }
  return !host_->closeRequested() && !runtime_->quitRequested();
}

int App::Run() {
  while (Frame()) host_->Pace();
  Shutdown();
  return 0;
}

void App::Shutdown() {
  if (stopped_ || !runtime_) return;
  stopped_ = true;
  // Closing is the background notice followed by an orderly stop.
  if (host_) host_->SetBackground(*runtime_, true);
  runtime_->NotifyApplicationQuit();
  runtime_->scenes().UnloadAll();
  if (auto saved = device_.settings->Save(); !saved)
    Log(LogLevel::Error, "settings", saved.error());
}

}  // namespace tw::app
