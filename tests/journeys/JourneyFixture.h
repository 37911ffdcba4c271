// The whole app in real time on a data folder of the test's own, steered as a player would by
// drive commands, with the local services in this process when a journey needs them, or with
// services that are down or never answer. Main thread only, but for the services' own threads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/Math.h"
#include "platform/LinkOpener.h"
#include "support/Driver.h"

namespace Services {
class Server;
}

namespace tw::test {

// local-services on loopback, answering on a thread of its own until destroyed.
class InProcessServices {
 public:
  // `settings` goes into its config.json before it opens, e.g. {"minimumVersion": 1000}.
  InProcessServices(const std::filesystem::path& dir, const nlohmann::json& settings);
  ~InProcessServices();
  [[nodiscard]] std::filesystem::path ServicesFile() const;

 private:
  std::unique_ptr<Services::Server> server_;
  std::thread serving_;
};

// A loopback port that takes connections and never says a word: the kernel completes each
// connection and nothing reads it. Closed with the object.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  [[nodiscard]] int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// Opens nothing: remembers the links the app asked for.
class RecordedLinks final : public platform::LinkOpener {
 public:
  explicit RecordedLinks(std::vector<std::string>& opened) : opened_(opened) {}
  platform::Status Open(std::string_view link) override {
    opened_.emplace_back(link);
    return platform::Status::Ok();
  }

 private:
  std::vector<std::string>& opened_;
};

class Journey : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder of this test's own files.
  [[nodiscard]] std::filesystem::path Folder(const std::string& name) const;
  // Starts the local services; each later Launch talks to them.
  void StartServices(const nlohmann::json& settings = nlohmann::json::object());
  // Points later launches at a services file whose host is 127.0.0.1:port, as if the services
  // lived there (a closed port, a silent one).
  void UseServicesAt(int port);
  // A port on loopback where nothing listens.
  static int ClosedPort();

  // A fresh run of the whole app on the same data folder.
  void Launch(const std::string& country, const std::string& language = "en");
  // Ends the run as closing the window does, and forgets it.
  void Close();

  // Runs one drive command to its answer; {"ended": true} when the app ended first.
  nlohmann::json Do(const std::string& line, double timeoutSeconds = 60);
  void Ok(const std::string& line);
  std::string Scene();
  std::vector<std::string> Dialogs();
  std::string TopDialog();
  bool HasControl(const std::string& name);
  std::vector<std::string> Texts();
  // The pressable controls now, by name, with their rectangles on screen.
  std::map<std::string, engine::Rect> ControlRects();
  // Repeats a waiting drive command until it succeeds, for up to `seconds`.
  void WaitLonger(const std::string& command, double seconds);
  // Waits (up to `seconds`) until `scene` is shown and takes input.
  void WaitScene(const std::string& scene, double seconds = 60);
  void WaitDialog(const std::string& dialog, double seconds = 60);
  void Tap(const std::string& control);
  // Taps the age keys and OK.
  void EnterAge(int age);
  // Taps the first-play hints away.
  void DismissHints();
  // From the age entry to the menu as an adult in Germany: the German rules ask for the
  // advertising choice, which the player accepts.
  void ConsentAsAnAdultInGermany();
  // From the menu into single play and back by the pause dialog, without saving.
  void PlayAndBackToTheMenu();
  // The exit prompt's yes; true once the app ended by itself.
  bool ExitByTheMenu();
  // One back key; true once the app ended by itself.
  bool EndedByTheBackKey();

  nlohmann::json StoredSettings() const;

  std::filesystem::path data;
  std::unique_ptr<InProcessServices> services;
  std::string servicesFile;
  bool offline = false;
  int width = 1280, height = 720;
  // Every scene load of the current run, in order, and how often `scene` was loaded.
  std::vector<std::string> scenesLoaded;
  [[nodiscard]] int Loads(const std::string& scene) const;
  // Links the app opened in the current run.
  std::vector<std::string> linksOpened;
  std::unique_ptr<app::App> app;
  std::unique_ptr<Driver> driver;
};

}  // namespace tw::test
