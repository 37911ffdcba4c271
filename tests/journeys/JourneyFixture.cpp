/*
 * Runs the whole app inside the test process and steers it by text commands. Launch builds the app
 * and a Driver for it; Do then runs frames until the driver answers with JSON, and the other
 * helpers are built from Do. The app advances only inside Do, so nothing happens between two
 * commands. The services, by contrast, run on their own thread. The data folder is emptied once
 * per test, so a second Launch finds what the first run stored.
 */
#include "journeys/JourneyFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/Device.h"
#include "services/Certificate.h"
#include "services/Server.h"
#include "support/DriveCommand.h"

namespace tw::test {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returns a socket bound to a free loopback port but not yet listening, or -1 on failure. The
// caller has to close it.
int BoundLoopbackSocket() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; PortOf reads back which one it was.
  address.sin_port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// Gives 0 when the socket has no readable address, as for the -1 of a failed BoundLoopbackSocket.
int PortOf(int s) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

InProcessServices::InProcessServices(const fs::path& dir, const json& settings) {
  fs::create_directories(dir);
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the server opens.
  if (!settings.empty()) std::ofstream(dir / "config.json") << settings.dump(2);
  server_ = std::make_unique<Services::Server>(Services::ServerOptions{dir});
  const std::string error = server_->Open();
  if (!error.empty()) {
    ADD_FAILURE() << "the local services did not open: " << error;
    return;
  }
  // The thread uses `this`, so the object must stay where it is until the destructor has joined.
  // After a failed Open no thread is started, which is why the destructor asks joinable().
  serving_ = std::thread([this] { server_->Serve(); });
}

InProcessServices::~InProcessServices() {
  // Stop has to come before join, which waits for Serve to return.
  server_->Stop();
  if (serving_.joinable()) serving_.join();
}

fs::path InProcessServices::ServicesFile() const { return server_->ServicesFile(); }

SilentListener::SilentListener() {
  socket_ = BoundLoopbackSocket();
  // Up to about 64 connections can queue in the kernel, as nothing here calls accept. On failure
  // port_ stays 0.
  if (socket_ < 0 || ::listen(socket_, 64) != 0) {
    ADD_FAILURE() << "no silent listener";
    return;
  }
  port_ = PortOf(socket_);
}

SilentListener::~SilentListener() {
  if (socket_ >= 0) ::close(socket_);
}

void Journey::SetUp() {
  // The dummy drivers let SDL run without a screen or sound device. The last argument overwrites
  // values already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  data = Folder("player");
  fs::remove_all(data);
}

void Journey::TearDown() {
  // The app goes first, while the services it talks to are still up.
  Close();
  services.reset();
}

fs::path Journey::Folder(const std::string& name) const {
  const char* tmp = std::getenv("TEST_TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / ("journey-" + name);
}

void Journey::StartServices(const json& settings) {
  services = std::make_unique<InProcessServices>(Folder("services"), settings);
  servicesFile = services->ServicesFile().string();
}

void Journey::UseServicesAt(int port) {
  const fs::path dir = Folder("elsewhere");
  fs::create_directories(dir);
  std::string error;
  const auto certificate = Services::EnsureCertificate(dir, error);
  // A failed assertion leaves only this helper, and servicesFile then keeps its earlier value.
  ASSERT_TRUE(error.empty()) << error;
  const fs::path file = dir / "services.json";
  std::ofstream(file) << json{{"host", "127.0.0.1:" + std::to_string(port)},
                              {"certificate", certificate.certificate.string()}}
                             .dump();
  servicesFile = file.string();
}

// The kernel hands out a free port and the socket is closed again without ever listening, so a
// connection to it is refused.
int Journey::ClosedPort() {
  const int s = BoundLoopbackSocket();
  const int port = PortOf(s);
  ::close(s);
  return port;
}

void Journey::Launch(const std::string& country, const std::string& language) {
  // The previous run must have ended before a new one opens the same data folder.
  Close();
  app::AppOptions options;
  options.dataDir = data.string();
  options.country = country;
  options.language = language;
  options.servicesFile = servicesFile;
  options.offline = offline;
  options.width = width;
  options.height = height;
  auto created = app::App::Create(options);
  // On failure `app` stays null, and each later Do answers {"ended": true} at once.
  ASSERT_TRUE(created) << created.error();
  app = std::move(*created);
  scenesLoaded.clear();
  linksOpened.clear();
  // Holds a reference to linksOpened, which is therefore cleared and never replaced. It is in
  // place before Do runs the first frame.
  app->device().links = std::make_unique<RecordedLinks>(linksOpened);
  // The first scene is loaded already; the later ones are counted as they come.
  if (auto* scene = app->runtime().scenes().activeScene()) scenesLoaded.push_back(scene->name());
  app->runtime().scenes().sceneLoaded.Add(
      [this](engine::Scene& scene) { scenesLoaded.push_back(scene.name()); });
  driver = std::make_unique<Driver>(*app);
}

// The driver refers to the app and must go before it. Calling this twice does no harm, so tests
// may close the app and TearDown still closes again.
void Journey::Close() {
  driver.reset();
  if (app) app->Shutdown();
  app.reset();
}

// An unreadable line or a timeout is recorded as a test failure. When the app ends by itself,
// `app` is kept until Close, so its shutdown still runs there.
json Journey::Do(const std::string& line, double timeoutSeconds) {
  if (!app) return {{"ended", true}};
  auto parsed = ParseDriveCommand(line);
  EXPECT_TRUE(parsed.command) << line;
  if (!parsed.command) return {};
  driver->Begin(*parsed.command);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < end) {
    // The frame runs before the driver looks, so an answer describes the state after that frame.
    // Pace is called only while the answer is still due.
    if (!app->Frame()) return {{"ended", true}};
    if (auto answer = driver->Step()) return json::parse(*answer);
    app->host().Pace();
  }
  ADD_FAILURE() << "no answer to " << line;
  return {};
}

void Journey::Ok(const std::string& line) {
  auto answer = Do(line);
  EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
}

std::string Journey::Scene() { return Do("state").value("scene", ""); }

std::vector<std::string> Journey::Dialogs() {
  return Do("state").value("dialogs", std::vector<std::string>{});
}

// The list runs from the bottom up, so its last entry is the dialog on top; with no dialog the
// result is empty.
std::string Journey::TopDialog() {
  auto dialogs = Dialogs();
  return dialogs.empty() ? "" : dialogs.back();
}

bool Journey::HasControl(const std::string& name) {
  const json state = Do("state");
  for (auto& control : state.value("controls", json::array()))
    if (control.value("name", "") == name) return true;
  return false;
}

std::map<std::string, engine::Rect> Journey::ControlRects() {
  std::map<std::string, engine::Rect> rects;
  // json::value returns a copy, and the loop keeps that copy alive although the answer from Do is
  // already gone.
  for (auto& control : Do("state").value("controls", json::array())) {
    auto r = control.value("rect", std::vector<float>{});
    // Controls without a full rectangle are left out, and of two with the same name the later one
    // wins.
    if (r.size() == 4) rects[control.value("name", "")] = {r[0], r[1], r[2], r[3]};
  }
  return rects;
}

std::vector<std::string> Journey::Texts() {
  return Do("state").value("texts", std::vector<std::string>{});
}

// The drive commands give up after 20 s; a slow machine (a sanitizer build) may need longer.
void Journey::WaitLonger(const std::string& command, double seconds) {
  json answer;
  // Each try counts as 20 s however long it took: 60 allows three tries, and so does 45. An app
  // that has ended stops the loop early and fails the check below.
  for (double waited = 0; waited < seconds; waited += 20) {
    answer = Do(command);
    if (answer.value("ok", false) || answer.value("ended", false)) break;
  }
  EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
}

void Journey::WaitScene(const std::string& scene, double seconds) {
  WaitLonger("wait-scene " + scene, seconds);
}

void Journey::WaitDialog(const std::string& dialog, double seconds) {
  WaitLonger("wait-dialog " + dialog, seconds);
  // A dialog takes taps once its opening motion has settled.
  Ok("wait 0.8");
}

void Journey::Tap(const std::string& control) {
  // The pause that follows runs frames for the tap to take effect before the next command.
  Ok("tap " + control);
  Ok("wait 0.3");
}

void Journey::EnterAge(int age) {
  // 14 becomes Key1, Key4, OK. The digits are added to what is already entered, so a prefilled age
  // must be deleted first.
  for (char digit : std::to_string(age)) Tap(std::string("Key") + digit);
  Tap("OK");
}

void Journey::DismissHints() {
  // Ten rounds at most. A hint that is still up after that is not reported here; the next tap has
  // to show it.
  for (int i = 0; i < 10 && HasControl("Overlay"); ++i) {
    Ok("tap Overlay");
    Ok("wait 0.6");
  }
}

void Journey::ConsentAsAnAdultInGermany() {
  WaitDialog("DialogAgeGate");
  EnterAge(30);
  WaitDialog("DialogInitialDisclosure");
  Tap("OK");
  WaitDialog("DialogAdvertisingConsent");
  Tap("Yes");
  WaitScene("MainMenu");
}

void Journey::PlayAndBackToTheMenu() {
  Ok("wait 1");
  Tap("Start");
  WaitDialog("DialogStartGame");
  Tap("Single");
  WaitScene("Game");
  Ok("wait 2");
  // The first-play hints go by taps; then back to the menu by the pause dialog's menu button.
  DismissHints();
  Tap("PauseButton");
  WaitDialog("DialogPause");
  // Hints can lie over the pause dialog too, and its menu button is tapped only once they are
  // gone.
  DismissHints();
  Tap("MainMenu");
  Ok("wait 1");
  // The pause dialog may lead to the menu directly or by way of another question; only in the
  // second case is there a "Negative" to tap.
  if (Scene() != "MainMenu") Tap("Negative");  // leave without saving
  WaitScene("MainMenu");
  Ok("wait 1");
}

namespace {
// Waits up to 20 s for the app to end after `answer`.
bool EndsAfter(json answer, const std::function<json()>& wait) {
  // 200 waits of 0.1 s make the 20 s. The loop is skipped when the first answer already says that
  // the app ended.
  for (int i = 0; i < 200 && !answer.value("ended", false); ++i) answer = wait();
  return answer.value("ended", false);
}
}  // namespace

bool Journey::ExitByTheMenu() {
  Ok("key Escape");
  WaitDialog("Dialog2Buttons");
  // On false the app is still running, and TeardDown closes it.
  if (!EndsAfter(Do("tap Positive"), [this] { return Do("wait 0.1"); })) return false;
  Close();
  return true;
}

bool Journey::EndedByTheBackKey() {
  if (!EndsAfter(Do("key Escape"), [this] { return Do("wait 0.1"); })) return false;
  Close();
  return true;
}

int Journey::Loads(const std::string& scene) const {
  // Counts whole-name matches since the last Launch, including the scene that was already loaded
  // when the app was created.
  return static_cast<int>(std::count(scenesLoaded.begin(), scenesLoaded.end(), scene));
}

json Journey::StoredSettings() const {
  std::ifstream in(data / "settings.json");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a missing or broken file gives a discarded value instead of a throw, so
  // callers should check is_object() before reading from it.
  return json::parse(text.str(), nullptr, false);
}

}  // namespace tw::test
