// The backend test panel hosted in a scene of its own, pressed with real pointer events, against a
// scripted backend: the list fills rows, a download writes its file, a failed one writes nothing,
// and the controls wait for a sign-in. Also draws the panel into shots/ for a person to look at.
#include <filesystem>
#include <fstream>

#include "backend/BackendFixture.h"
#include "backend/Test.h"
#include "backend/views/BackendViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/EventSystemV2.h"
#include "platform/desktop/AssetResources.h"
#include "support/FileBytes.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Puts the panel under a full-size canvas in the scene that BackendTest has already woken, next to
// an event system that carries the presses. Tests drive it by control name through Tap and read
// results back from the row labels, the panel's status text, the target file and the requests the
// server recorded. Localizer, language and screen size are set through static calls, so SetUp sets
// each one again for every test.
class BackendTestPanel : public BackendTest {
 protected:
  void SetUp() override {
    auto assets = platform::desktop::FindAssetsFolder(std::nullopt);
    ASSERT_TRUE(assets);
    auto& d = device.device();
    // The fake resources are replaced because the panel's labels need the real language files.
    // They are moved aside rather than destroyed, since the device fake has its own handle to
    // them.
    previous = std::move(d.resources);
    d.resources = std::make_unique<platform::desktop::AssetResources>(*assets);
    Utility::MyLocalizationManager::Reset();
    Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
    engine::Canvas::SetScreenSize({1280, 720});
    auto& scene = *(*runtime)->scenes().activeScene();
    engine::Object& canvas = scene.CreateRoot("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::CanvasScaler>();
    engine::Object& holder = canvas.AddChild("BackendTest");
    holder.rect().Fill();
    panel = &BuildBackendTestPanel(holder);
    scene.CreateRoot("EventSystem").Add<EventSystemV2>();
    runtime->Frame();
    // The scripted sign-in reply carries only tokens and an expiry date, so the game data id is
    // set by hand.
    sdk->gameDataID = "gd1";
  }
  void TearDown() override { engine::Theme::SetLocalizer(nullptr); }

  // Lays the scene out first so that the control's world rectangle is current, then presses and
  // releases at its centre with a frame after each event. Layout assumes 1280x720, so presses
  // belong before any change of screen size. A missing control ends only this helper, not the
  // calling test.
  void Tap(const std::string& name) {
    engine::UiLayout::Run((*runtime)->scenes(), {1280, 720});
    engine::Object* control = panel->object().FindDeep(name);
    ASSERT_NE(control, nullptr) << name;
    const engine::Vec2 at = control->rect().world.Center();
    auto* events = engine::EventSystem::current();
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    runtime->Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    runtime->Frame();
  }
  // Gives six strings per row in a fixed order, from id to checksum. The result is empty while
  // there are no rows, which the test uses to tell whether a list has arrived.
  std::vector<std::string> RowTexts() {
    std::vector<TestCell*> rows;
    panel->cellContent->GetAllInChildren(rows);
    std::vector<std::string> out;
    for (TestCell* row : rows)
      for (auto* label :
           {&row->id, &row->hours, &row->synched, &row->dateUpdated, &row->url, &row->checksum})
        out.push_back((*label)->text());
    return out;
  }

  std::unique_ptr<platform::Resources> previous;
  // Not owned: the panel lives in the runtime's scene.
  tw::Test* panel = nullptr;
};

TEST_F(BackendTestPanel, ListsCellsAndDownloadsOnlyWhatArrived) {
  // Scripted before the signed-out press, so a press that got through would produce a row and fail
  // the emptiness check.
  server.Reply("/api/getGameCellByGameData",
               Ok(R"({"datas":[{"_id":"c1","hoursNumber":3,"flagSaveAmazonS3":true,)"
                  R"("datePlayUpdate":"01/06/2026 10:00:00","fileUrl":"https://x/c1",)"
                  R"("checkSum":"ABC"}]})"));
  // Signed out, the controls take no press.
  Tap("List");
  Settle();
  EXPECT_TRUE(RowTexts().empty());

  SignIn();
  // SignIn returns as soon as its callback has run; one more frame lets the controls notice the
  // session before the press.
  runtime->Frame();
  Tap("List");
  ASSERT_TRUE(Run([&] { return !RowTexts().empty(); }));
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"ID: c1", "Hours: 3", "IsSynched: True",
                                                  "DateUpdated: 01/06/2026 10:00:00",
                                                  "URL: https://x/c1", "CKS: ABC"}));

  const fs::path target = folder / "downloaded.sav";
  // An existing file shows that a failed download leaves the old bytes alone, rather than writing
  // the 404 body over them.
  folder.Write("downloaded.sav", "kept");
  panel->cellIdDownload->SetText("c1");
  panel->cellPathDownload->SetText(target.string());
  // A download takes two steps: this reply names the file's address, and the bytes are then
  // fetched from there.
  server.Reply("/api/getGameCell",
               Ok(R"({"_id":"c1","fileUrl":")" + server.url("/files/c1") + R"("})"));
  server.Reply("/files/c1", "gone", 404);
  Tap("DownloadSave");
  ASSERT_TRUE(Run([&] { return !panel->lastStatus().empty(); }));
  // Searching backwards from position 0 can only match at the start, so this accepts any detail
  // after the prefix.
  EXPECT_EQ(panel->lastStatus().rfind("Download failed", 0), 0u) << panel->lastStatus();
  EXPECT_EQ(ReadBytes(target), "kept");

  server.On("/files/c1", [](const SeenRequest&, httplib::Response& res) {
    // The explicit length of 6 matters: the first byte is zero, and a string built without it
    // would be empty.
    res.set_content(std::string("\0\1cell", 6), "application/octet-stream");
  });
  Tap("DownloadSave");
  // Waits for the exact text, because the earlier failure has already left a status that is not
  // empty.
  ASSERT_TRUE(Run([&] { return panel->lastStatus() == "Download done"; }));
  EXPECT_EQ(ReadBytes(target), std::string("\0\1cell", 6));

  // The upload sends the file with one hour and the phone platform.
  folder.Write("up.sav", "upload me");
  panel->cellPathUpload->SetText((folder / "up.sav").string());
  panel->cellIdUpload->SetText("c1");
  server.Reply("/api/saveGameCell", Ok(R"({"id":"c1","datePlayUpdate":"01/06/2026 11:00:00"})"));
  server.clear();
  Tap("UploadSave");
  ASSERT_TRUE(Run([&] {
    for (const auto& r : server.requests())
      if (r.path == "/api/saveGameCell") return true;
    return false;
  }));
  for (const auto& r : server.requests())
    if (r.path == "/api/saveGameCell") {
      EXPECT_EQ(r.Part("file")->content, "upload me");
      EXPECT_EQ(r.Part("gameCellId")->content, "c1");
      EXPECT_EQ(r.Part("hoursNumber")->content, "1");
    }

  // A picture of the panel with its row, at both sizes, with short paths typed in.
  panel->cellPathUpload->SetText("save/up.sav");
  panel->cellPathDownload->SetText("save/down.sav");
  fs::create_directories("shots");
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // The canvas must take the window's size before the frame runs, or the picture would be drawn
    // with the previous size's layout.
    engine::Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    runtime->Frame();
    auto& renderer = (*window)->renderer();
    engine::UiRenderer::DrawAll(renderer, (*runtime)->scenes());
    renderer.Present();
    auto saved = engine::SavePng(renderer, "shots/backend-test-panel-" + std::to_string(w) + "x" +
                                               std::to_string(h) + ".png");
    EXPECT_TRUE(saved.ok()) << saved.error();
  }
}

TEST_F(BackendTestPanel, ItsLabelsFitInEveryLanguage) {
  using Utility::ELanguage;
  for (ELanguage language :
       {ELanguage::English, ELanguage::French, ELanguage::Italian, ELanguage::German,
        ELanguage::Spanish, ELanguage::Br_Portuguese, ELanguage::Russian})
    for (auto [w, h] : {std::pair{1024.f, 768.f}, std::pair{1280.f, 720.f}}) {
      Utility::MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      engine::Canvas::SetScreenSize({w, h});
      // Built anew in each language, as a panel opened in that language would be.
      engine::Object& holder = panel->object().parent()->AddChild("Check");
      holder.rect().Fill();
      BuildBackendTestPanel(holder);
      engine::UiLayout::Run((*runtime)->scenes(), {w, h});
      std::vector<engine::Text*> texts;
      holder.GetAllInChildren(texts);
      ASSERT_FALSE(texts.empty());
      for (engine::Text* t : texts) {
        const std::string where = std::string(Utility::LanguageName(language)) + " " +
                                  std::to_string(static_cast<int>(w)) + " " + t->text();
        // Localization keys begin with an underscore, as in _SIGN_IN_GOOGLE, so a label that shows
        // one has no translation. Empty labels are skipped before the first character is read.
        EXPECT_FALSE(!t->text().empty() && t->text()[0] == '_') << "raw key: " << where;
        const engine::Rect box = t->object().rect().world;
        float height = 0;
        // Wraps the text to its box at the current scale. Each line is checked for width and the
        // summed heights against the box, with one unit allowed for rounding: two lines of 20.4
        // fit a box 40 high, two of 20.6 do not.
        for (auto& line : t->Layout(box.w, box.h, t->object().rect().unitScale, nullptr)) {
          height += line.height;
          EXPECT_LE(line.width, box.w + 1.f) << "too wide: " << where;
        }
        EXPECT_LE(height, box.h + 1.f) << "too tall: " << where;
      }
      // Removes this round's copy and runs a frame, so that panels do not pile up under the canvas
      // across languages and sizes.
      engine::Object::Destroy(holder);
      runtime->Frame();
    }
}

}  // namespace
}  // namespace tw::test
