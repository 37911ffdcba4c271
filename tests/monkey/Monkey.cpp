#include "monkey/Monkey.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>
#include <tuple>
#include <utility>

#include "app/App.h"
#include "app/AppOptions.h"
#include "monkey/SaveWatch.h"
#include "monkey/SteppedClock.h"
#include "services/Server.h"
#include "support/DriveCommand.h"
#include "support/Driver.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {

namespace {

using Json = nlohmann::json;
// Frames of a slow device: each is drawn in software, so fewer frames make a faster walk.
constexpr double kFrame = 1.0 / 30;
// Time on one screen before the walk turns to leaving it, and before it counts as stuck.
constexpr double kTryToLeaveAfter = 20;
constexpr double kStuckAfter = 60;
// Work on the app's own threads runs in real time while the walk's clock runs fast: a screen
// that waits for such work is stuck only once real time has passed too.
constexpr double kStuckAfterRealSeconds = 15;

// The local services in this process, on the walk's clock.
class Services {
 public:
  Services(const std::filesystem::path& folder, const std::shared_ptr<const SteppedTime>& time)
      : server_({folder, 0, [time] { return time->UnixMillis(); }}) {
    const std::string error = server_.Open();
    if (!error.empty()) throw std::runtime_error("local services did not open: " + error);
    serving_ = std::thread([this] { server_.Serve(); });
  }
  ~Services() {
    server_.Stop();
    serving_.join();
  }
  [[nodiscard]] std::filesystem::path File() const { return server_.ServicesFile(); }

 private:
  ::Services::Server server_;
  std::thread serving_;
};

class Walker {
 public:
  explicit Walker(const WalkOptions& o)
      : options_(o),
        rng_(o.seed),
        time_(std::make_shared<SteppedTime>()),
        data_(o.folder / "data"),
        saves_(data_) {
    std::filesystem::create_directories(o.folder / "services");
    services_ = std::make_unique<Services>(o.folder / "services", time_);
    steps_.open(o.stepFile);
    result_.stepFile = o.stepFile;
    static const char* const kCountries[] = {"DE", "US", "FR", "GB", "BR", "RU", "IT"};
    static const char* const kLanguages[] = {"en", "fr", "it", "de", "es", "pt", "ru"};
    appOptions_.dataDir = data_.string();
    appOptions_.servicesFile = services_->File().string();
    appOptions_.country = kCountries[Pick(std::size(kCountries))];
    appOptions_.language = kLanguages[Pick(std::size(kLanguages))];
    // Small windows, since software drawing takes most of a frame: 16:9, 4:3 and 2:1.
    static const std::pair<int, int> kSizes[] = {{640, 360}, {512, 384}, {720, 360}};
    std::tie(appOptions_.width, appOptions_.height) = kSizes[Pick(std::size(kSizes))];
    screenSince_ = Now();
    steps_ << "# seed " << o.seed << ": --country " << appOptions_.country << " --lang "
           << appOptions_.language << " --size " << appOptions_.width << "x" << appOptions_.height
           << "\n";
  }

  ~Walker() {
    driver_.reset();
    app_.reset();
  }

  WalkResult Walk() {
    if (!Launch()) return result_;
    std::ifstream replay;
    if (!options_.replay.empty()) replay.open(options_.replay);
    for (int i = 0; i < options_.steps && result_.ok; ++i) {
      if (replay.is_open()) {
        if (!ReplayStep(replay)) break;
      } else {
        Step();
      }
      ++result_.steps;
      if (result_.steps % 250 == 0)
        std::fprintf(stderr, "monkey: seed %u at step %d\n", options_.seed, result_.steps);
      if (result_.ok) Check();
    }
    result_.savesSeen = saves_.everSeen();
    result_.lastState = lastState_.dump();
    return result_;
  }

 private:
  bool Launch() {
    auto made = app::App::Create(appOptions_, [time = time_] {
      return std::unique_ptr<platform::Clock>(std::make_unique<SteppedClock>(time));
    });
    if (!made) return Fail("the app did not start: " + made.error());
    app_ = std::move(*made);
    driver_ = std::make_unique<Driver>(*app_);
    return true;
  }

  // The app ended (its exit prompt, say): it starts again on the same data, as a player would.
  void Relaunch() {
    Log("# the app ended and starts again");
    driver_.reset();
    app_->Shutdown();
    app_.reset();
    ++result_.restarts;
    Launch();
  }

  bool Fail(std::string why) {
    // What the screen showed, for the one who reads the failure.
    if (result_.ok && driver_) {
      Do("state");
      Do("shot " + ShotFile().string());
    }
    result_.ok = false;
    result_.failure = std::move(why);
    return false;
  }

  [[nodiscard]] std::filesystem::path ShotFile() const {
    std::filesystem::path shot = options_.stepFile;
    return shot.replace_extension(".png");
  }

  void Log(const std::string& line) { steps_ << line << "\n" << std::flush; }

  // Runs one drive command to its answer on the stepped clock.
  Json Do(const std::string& line) {
    if (!result_.ok || !driver_) return {};
    Log(line);
    Json answer = Run(line);
    if (line == "state") lastState_ = answer;
    if (options_.verbose)
      std::fprintf(stderr, "monkey> %s\n%s\n", line.c_str(), answer.dump().c_str());
    return answer;
  }
  Json Run(const std::string& line) {
    auto parsed = ParseDriveCommand(line);
    if (!parsed.command) {
      Fail("the walk made a bad command: " + line + ": " + parsed.error);
      return {};
    }
    driver_->Begin(*parsed.command);
    for (int frame = 0; frame < static_cast<int>(60 / kFrame); ++frame) {
      time_->Advance(kFrame);
      // A breath between frames, so that the app's threads (decoders, the core, requests) are
      // not starved of the locks they share with a frame loop that never sleeps.
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      if (!app_->Frame()) {
        Relaunch();
        return {{"ended", true}};
      }
      if (auto answer = driver_->Step()) return Json::parse(*answer, nullptr, false);
    }
    Fail("no answer to " + line + " within a minute");
    return {};
  }

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  template <typename T, size_t N>
  const T& OneOf(const T (&items)[N]) {
    return items[Pick(N)];
  }

  static std::string Number(double v) { return std::to_string(static_cast<int>(v)); }

  void Press(double x, double y) {
    Do("touch 0 down " + Number(x) + " " + Number(y));
    Do("wait 0.05");
    Do("touch 0 up " + Number(x) + " " + Number(y));
  }

  void TapControl() {
    const Json state = Do("state");
    const Json controls = state.value("controls", Json::array());
    if (!result_.ok || controls.empty()) return TapPoint();
    const Json& c = controls[Pick(controls.size())];
    const Json rect = c.value("rect", Json::array({0, 0, 0, 0}));
    lastTapped_ = c.value("name", "");
    lastTappedLabel_ = c.value("label", "");
    Log("# " + Screen() + ": " + lastTapped_ + " \"" + lastTappedLabel_ + "\"");
    Press(rect[0].get<double>() + rect[2].get<double>() / 2,
          rect[1].get<double>() + rect[3].get<double>() / 2);
  }

  void TapPoint() { Press(Between(0, appOptions_.width), Between(0, appOptions_.height)); }

  void Drag() {
    double x = Between(0, appOptions_.width), y = Between(0, appOptions_.height);
    Do("touch 1 down " + Number(x) + " " + Number(y));
    for (int i = 0; i < 4; ++i) {
      x = std::clamp(x + Between(-80, 80), 0.0, appOptions_.width - 1.0);
      y = std::clamp(y + Between(-80, 80), 0.0, appOptions_.height - 1.0);
      Do("touch 1 move " + Number(x) + " " + Number(y));
    }
    Do("touch 1 up " + Number(x) + " " + Number(y));
  }

  // The next step of a step file: its commands up to and including the wait that ends a step.
  bool ReplayStep(std::ifstream& in) {
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      Do(line);
      if (line.rfind("wait ", 0) == 0) return true;
    }
    return false;
  }

  void Key(const std::string& name) { Do("key " + name); }

  void Pad(const std::string& button) {
    Do("pad " + button + " down");
    Do("wait 0.05");
    Do("pad " + button + " up");
  }

  void Step() {
    static const char* const kKeys[] = {"Up", "Down", "Left", "Right", "Return", "Escape", "Tab",
                                        "Z",  "X",    "C",    "A",     "S",      "D"};
    static const char* const kButtons[] = {
        "a",    "b",      "x",      "y",       "start",        "back",
        "dpup", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder"};
    lastTapped_.clear();
    lastTappedLabel_.clear();
    if (Now() - screenSince_ > kTryToLeaveAfter) {
      // Long on one screen: try to leave it as a player would, by back or by its buttons.
      ++leaveAttempts_;
      // A screen that waits for the network is left once it is back, as a player would see to.
      if (!networkOn_) {
        networkOn_ = true;
        Do("network on");
      }
      const double r = Between(0, 1);
      if (r < 0.3)
        Key("Escape");
      else if (r < 0.4)
        Pad("b");
      else
        TapControl();
    } else {
      const double r = Between(0, 100);
      if (r < 34 || r >= 90)
        TapControl();
      else if (r < 46)
        TapPoint();
      else if (r < 49)
        Drag();
      else if (r < 64)
        Key(OneOf(kKeys));
      else if (r < 79)
        Pad(OneOf(kButtons));
      else if (r < 81) {
        // Away from the app for a while, as a player who takes a call.
        Do("background");
        Do("wait " + std::to_string(Between(0.1, 3)));
        Do("foreground");
      } else if (r < 83) {
        networkOn_ = !networkOn_;
        Do(std::string("network ") + (networkOn_ ? "on" : "off"));
      } else if (r < 84) {
        Do("type 1985");
      } else {
        Do("wait " + std::to_string(Between(0.2, 2)));
      }
    }
    if (result_.ok) Do("wait " + std::to_string(Between(0.03, 0.25)));
  }

  [[nodiscard]] double Now() const { return time_->Seconds(); }

  std::string TopDialog() {
    if (!app_ || !app_->dialogClassNames) return "";
    auto names = app_->dialogClassNames();
    return names.empty() ? "" : names.back();
  }

  std::string Screen() {
    auto* scene = app_ ? app_->runtime().scenes().activeScene() : nullptr;
    return (scene ? scene->name() : std::string("?")) + "/" + TopDialog();
  }

  bool Permanent() {
    const std::string top = TopDialog();
    const Json texts = Do("state").value("texts", Json::array());
    for (const PermanentScreen& p : PermanentScreens()) {
      const std::string title = Utility::MyLocalizationManager::LoadKey(p.titleKey);
      if (top == p.dialog && std::find(texts.begin(), texts.end(), title) != texts.end())
        return true;
    }
    return false;
  }

  void Check() {
    for (const std::string& lost :
         saves_.Look([this](const std::string& name) { return MayGo(name); }))
      if (result_.ok) Fail("a save was lost: " + lost);
    const std::string screen = Screen();
    if (screen != screen_) {
      screen_ = screen;
      screenSince_ = Now();
      screenSinceReal_ = std::chrono::steady_clock::now();
      leaveAttempts_ = 0;
      if (std::find(result_.screens.begin(), result_.screens.end(), screen) ==
          result_.screens.end())
        result_.screens.push_back(screen);
      return;
    }
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - screenSinceReal_;
    if (Now() - screenSince_ <= kStuckAfter || real.count() <= kStuckAfterRealSeconds ||
        !result_.ok)
      return;
    if (Permanent()) {
      screenSince_ = Now();
      screenSinceReal_ = std::chrono::steady_clock::now();
      return;
    }
    Fail("the screen " + screen + " could not be left: " + std::to_string(leaveAttempts_) +
         " tries in " + std::to_string(static_cast<int>(Now() - screenSince_)) + " s");
  }

  // The resume save (slot -1) that the player may lose on purpose: "start over" in the menu's
  // offer to resume discards it, and a save to a real slot while online takes its place.
  bool MayGo(const std::string& name) {
    if (std::filesystem::path(name).filename() != "-1.sav") return false;
    const std::string startOver =
        Utility::MyLocalizationManager::LoadKey("_DIALOG_BUTTON_START_OVER");
    return lastTappedLabel_ == startOver || saves_.wroteSince();
  }

  WalkOptions options_;
  std::mt19937 rng_;
  std::shared_ptr<SteppedTime> time_;
  std::filesystem::path data_;
  SaveWatch saves_;
  std::unique_ptr<Services> services_;
  app::AppOptions appOptions_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<Driver> driver_;
  std::ofstream steps_;
  WalkResult result_;
  std::string screen_;
  double screenSince_ = 0;
  std::chrono::steady_clock::time_point screenSinceReal_ = std::chrono::steady_clock::now();
  int leaveAttempts_ = 0;
  bool networkOn_ = true;
  std::string lastTapped_, lastTappedLabel_;
  Json lastState_;
};

}  // namespace

const std::vector<PermanentScreen>& PermanentScreens() {
  static const std::vector<PermanentScreen> kScreens = {
      {"DialogConfirmation", "_FORCED_UPDATE_HEADER",
       "a forced update leaves the player only the way to the new version"},
  };
  return kScreens;
}

WalkResult Walk(const WalkOptions& options) { return Walker(options).Walk(); }

}  // namespace tw::test
