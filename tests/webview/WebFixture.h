// The in-app browser against real pages: local-services in the test process on loopback, the
// app's HTTPS client trusting only what the test adds, a scripted HTTPS server for pages that no
// real server should send, and a window on the dummy video driver to draw into.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw/Window.h"
#include "http/TestHttpsServer.h"
#include "platform/TempFolder.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/webview/HtmlWebView.h"
#include "services/ServicesHarness.h"

namespace tw::test {

// What the view reported.
struct PageEvents {
  std::vector<std::string> loaded;
  std::vector<std::string> errors;
  platform::WebViewCallbacks Callbacks() {
    platform::WebViewCallbacks c;
    c.onLoaded = [this](const std::string& url) { loaded.push_back(url); };
    c.onError = [this](const std::string& error) { errors.push_back(error); };
    return c;
  }
};

class WebFixture : public ::testing::Test {
 protected:
  WebFixture() : services(servicesDir.Path()), scripted(certificate) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    certificates.Add(tw::testing::TempFolder::Read(services.CertificateFile()));
    certificates.Add(certificate.pem);
    http = std::make_unique<platform::desktop::CurlHttpClient>(clock, certificates);
    screen.SetSize(1136, 640);
  }

 public:
  ~WebFixture() override { scripted.release(); }

 protected:
  // A view over the screen less a top bar, shown.
  std::unique_ptr<platform::desktop::webview::HtmlWebView> NewView() {
    auto view =
        std::make_unique<platform::desktop::webview::HtmlWebView>(*http, screen, data.path());
    view->Init(false, "", events.Callbacks());
    view->SetMargins(0, 57, 0, 0);
    view->SetVisibility(true);
    return view;
  }

  // Runs the view's updates until it has shown a page; false after `seconds`.
  static bool Settle(platform::desktop::webview::HtmlWebView& view, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      view.Update();
      if (!view.loading()) {
        view.Update();  // pictures and followed links
        if (!view.loading()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  std::string Page(const std::string& name) const {
    return services.Origin() + "/web/" + name + ".html";
  }

  ServicesTest::TempDir servicesDir;
  ServicesTest::RunningServer services;
  TestCertificate certificate;
  TestHttpsServer scripted;
  tw::testing::TempFolder data;  // the app's data folder
  platform::desktop::SystemClock clock;
  platform::CertificateStore certificates;
  std::unique_ptr<platform::HttpClient> http;
  platform::Screen screen;
  PageEvents events;
};

}  // namespace tw::test
