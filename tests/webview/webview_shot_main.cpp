// webview-shot --shot FILE [--size WxH] [--page NAME]: local-services in this process, the web
// view manager showing one of its pages (the privacy policy unless told) under its top bar, drawn
// without a display, and a PNG of the screen.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engagement/WebviewManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/host/Overlay.h"
#include "platform/TempFolder.h"
#include "platform/desktop/AssetResources.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/webview/HtmlWebView.h"
#include "services/ServicesHarness.h"
#include "utility/MyDevice.h"

using namespace tw;

namespace {
// Runs one web page through the app's own web view manager and saves what it drew. main starts a
// local server, fills a platform::Device with desktop parts, loads a scene holding the manager and
// asks it for the page. It then steps frames until the view has stopped loading or time runs out,
// draws the overlays once and writes the PNG. The exit status also tells whether the requested
// page was showing, and Folder gives the device a temporary data root.
struct Folder final : platform::DataFolder {
  std::filesystem::path root;
  const std::filesystem::path& Root() const override { return root; }
  platform::Status LockSingleInstance() override { return {}; }
};
}  // namespace

int main(int argc, char** argv) {
  int width = 1136, height = 640;
  std::string shot = "webview.png", page = "privacy-policy";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A size that does not parse fails this test, and no later branch takes --size, so it ends at
    // the usage text with status 2.
    if (arg == "--size" && i + 1 < argc && engine::Window::ParseSize(argv[i + 1], width, height))
      ++i;
    else if (arg == "--shot" && i + 1 < argc)
      shot = argv[++i];
    else if (arg == "--page" && i + 1 < argc)
      page = argv[++i];
    else {
      std::fprintf(stderr, "usage: webview-shot --shot FILE [--size WxH] [--page NAME]\n");
      return 2;
    }
  }
  // The last argument, 0, keeps a driver the caller has already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ServicesTest::TempDir servicesDir;
  ServicesTest::RunningServer services(servicesDir.Path());
  tw::testing::TempFolder data;

  platform::Device device;
  device.clock = std::make_unique<platform::desktop::SystemClock>();
  auto folder = std::make_unique<Folder>();
  folder->root = data.path();
  device.dataFolder = std::move(folder);
  const char* assets = std::getenv("TW_ASSETS");
  device.resources =
      std::make_unique<platform::desktop::AssetResources>(assets ? assets : "assets");
  device.screen = std::make_unique<platform::Screen>();
  device.screen->SetSize(width, height);
  device.certificates = std::make_unique<platform::CertificateStore>();
  device.certificates->Add(tw::testing::TempFolder::Read(services.CertificateFile()));
  // The client is built from the clock and the certificates, and the web view maker below from the
  // client and the screen, so the device has to be filled in this order.
  device.http =
      std::make_unique<platform::desktop::CurlHttpClient>(*device.clock, *device.certificates);
  device.webViews = std::make_unique<platform::desktop::webview::HtmlWebViewMaker>(
      *device.http, *device.screen, data.path());
  Utility::MyDevice::Set(&device);

  auto window = engine::Window::Create({.width = width, .height = height, .resizable = false});
  if (!window.ok()) {
    std::fprintf(stderr, "%s\n", window.error().c_str());
    return 1;
  }
  engine::Runtime runtime([&device] { return device.clock->Now(); });
  WebviewManager::Configure(
      WebLinks::FromBuildSettings().ServedBy("127.0.0.1:" + std::to_string(services.Port())));
  runtime.scenes().Register(
      "Web", [](engine::Scene& s) { s.CreateRoot("Managers").Add<WebviewManager>(); });
  runtime.scenes().LoadScene("Web");
  auto* manager = WebviewManager::instance();
  manager->Show(services.Origin() + "/web/" + page + ".html");
  // A null here, from a missing view or one of another type, leaves settled at 0, so the loop runs
  // its full 15 seconds and the program returns 1.
  auto* view = dynamic_cast<platform::desktop::webview::HtmlWebView*>(manager->webView());
  engine::Renderer& renderer = (*window)->renderer();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int settled = 0;
  while (std::chrono::steady_clock::now() < deadline && settled < 3) {
    runtime.RunFrame();
    for (auto* overlay : engine::Overlay::All()) overlay->Update();
    // Three idle frames in a row are needed: idle, idle, loading counts 1, 2, 0 and starts again.
    settled = view && !view->loading() ? settled + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  renderer.Clear({20, 20, 30, 255});
  for (auto* overlay : engine::Overlay::All()) overlay->Draw(renderer);
  renderer.Present();
  auto saved = engine::SavePng(renderer, shot);
  // Worked out before UnloadAll, because the view was obtained from the manager in that scene. The
  // PNG is written even when this is false.
  const bool shown = view && !view->loading() && view->Url().ends_with(page + ".html");
  runtime.scenes().UnloadAll();
  Utility::MyDevice::Set(nullptr);
  if (!saved.ok()) {
    std::fprintf(stderr, "%s\n", saved.error().c_str());
    return 1;
  }
  return shown ? 0 : 1;
}
