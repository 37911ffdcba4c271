// The control editors through the whole app, as a player meets them: each run is the real app
// under `drive` in its own process, and a restart is a second run on the same data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "controls/DriveProcess.h"

namespace tw::test {
namespace {

using nlohmann::json;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] float cx() const { return x + w / 2; }
  [[nodiscard]] float cy() const { return y + h / 2; }
};

// The named entry of a state's "pad" or "editor" list; a failed lookup has zero size.
Box Find(const json& state, const char* list, const std::string& name) {
  for (const auto& e : state[list])
    if (e["name"] == name) {
      const auto& r = e["rect"];
      return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
  ADD_FAILURE() << "no " << name << " in " << list;
  return {};
}

std::filesystem::path DataFolder() {
  const char* tmp = std::getenv("TEST_TMPDIR");
  // One folder per test, kept across the test's runs of the app.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::path(tmp ? tmp : "/tmp") /
         ("controls-" + std::to_string(getpid()) + "-" + name);
}

// The test's data folder, holding the answers of a player who has been through the first run.
std::filesystem::path ReturningPlayer() {
  auto folder = DataFolder();
  if (!std::filesystem::exists(folder / "settings.json")) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.json") << R"({"KEY_USER_AGE": 30, "KEY_CONSENT_ACCEPTED": 1})";
  }
  return folder;
}

std::filesystem::path Shot(const std::string& name) {
  std::filesystem::create_directories("shots");
  return std::filesystem::absolute("shots") / ("controls-" + name + ".png");
}

class AppRun : public DriveProcess {
 public:
  AppRun(int w, int h)
      : DriveProcess({"--data-dir", ReturningPlayer().string(), "--size",
                      fmt::format("{}x{}", w, h), "--offline"}) {
    // In as a returning player: the menu, its start dialog, a single-player game.
    Must("wait-scene MainMenu");
    Must("wait 2");
    for (int i = 0; i < 3 && !Send("state")["dialogs"].empty(); ++i) {
      Must("tap OK");  // the offline notice of a later start
      Must("wait 1");
    }
    Must("tap Start");
    Must("wait 1");
    const json asked = Send("state")["dialogs"];
    if (!asked.empty() && asked.back() == "Dialog2Buttons") {
      Must("tap Close");  // the rate-us prompt of a later start; play goes on after it
      Must("wait 1");
    }
    Must("wait-dialog DialogStartGame");
    Must("wait 1");
    Must("tap Single");
    Must("wait-scene Game");
    Must("wait 1.5");
    ClearTutorial();
  }
  // The play hints come one after another, each waiting for a tap; done once none has shown
  // for a while.
  void ClearTutorial() {
    for (int quiet = 0, polls = 0; quiet < 5 && polls < 60; ++polls) {
      bool hint = false;
      const json state = State();
      for (const auto& c : state["controls"]) hint = hint || c["name"] == "Overlay";
      quiet = hint ? 0 : quiet + 1;
      if (hint) Must("tap Overlay");
      Must("wait 0.3");
    }
  }
  json State() { return Must("state"); }
  void Touch(int id, const char* phase, float x, float y) {
    Must(fmt::format("touch {} {} {} {}", id, phase, x, y));
  }
  // One finger held at (x, y) for a moment: the console buttons it holds, then lifted.
  json Held(int id, float x, float y) {
    Touch(id, "down", x, y);
    Must("wait 0.15");
    json keys = State()["keys"];
    Touch(id, "up", x, y);
    Must("wait 0.15");
    return keys;
  }
  // In the remap dialog: binds the key of one row's button to the pad button pressed.
  void Rebind(const char* rowButton, const std::string& padButton) {
    Must(std::string("tap ") + rowButton);
    Must("wait-dialog DialogButtonRecognition");
    // The first half second of listening takes no key.
    Must("wait 0.7");
    Must("pad " + padButton + " down");
    Must("wait 0.15");
    Must("pad " + padButton + " up");
    Must("wait-dialog DialogControllerMapping");
  }
  // Plugs the virtual controller in: its first command only attaches it, so a press is lost.
  void AttachPad() {
    Must("pad x up");
    Must("wait 0.5");
  }
  void OpenOptions(const char* dialog) {
    Must("tap PauseButton");
    Must("wait-dialog DialogPause");
    ClearTutorial();
    Must("tap Options");
    // The options are the settings list; its controls row leads to the editors.
    Must("wait-dialog DialogSettings");
    Must("wait 0.6");
    Must("tap ControlSettings");
    if (std::string_view(dialog) == "DialogAdvancedControlSettings") {
      Must("wait-dialog DialogControls");
      Must("wait 0.6");
      Must("tap Customize");
    }
    Must(std::string("wait-dialog ") + dialog);
    Must("wait 0.6");  // grown to full size, and the editor's pad shown
  }
  // Closes what the options opened on the way, back to the pause menu.
  void BackToPause() {
    for (int i = 0; i < 3 && State()["dialogs"].back() != "DialogPause"; ++i) {
      Must("tap Close");
      Must("wait 0.6");
    }
  }
};

struct Screen {
  int w, h;
  const char* name;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class TouchJourney : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchJourney, AMovedEnlargedMirroredButtonIsDrawnAndPressedWhereTheEditorShowedIt) {
  const Screen s = GetParam();
  Box editorA;
  {
    AppRun app(s.w, s.h);
    const Box playA = Find(app.State(), "pad", "ButtonA");
    app.OpenOptions("DialogAdvancedControlSettings");
    const Box shownA = Find(app.State(), "editor", "ButtonA");
    // The editor starts from the pad as it is in play.
    EXPECT_NEAR(shownA.cx(), playA.cx(), 1.5);
    EXPECT_NEAR(shownA.cy(), playA.cy(), 1.5);
    EXPECT_NEAR(shownA.w, playA.w, 1.5);

    // Drag it up and inwards, slowly enough not to count as a tap, then tap it once: 1.2 times.
    const float dx = -0.07f * s.w, dy = -0.12f * s.h;
    app.Touch(1, "down", shownA.cx(), shownA.cy());
    for (int i = 1; i <= 4; ++i)
      app.Touch(1, "move", shownA.cx() + dx * i / 4, shownA.cy() + dy * i / 4);
    app.Must("wait 0.2");
    app.Touch(1, "up", shownA.cx() + dx, shownA.cy() + dy);
    const Box moved = Find(app.State(), "editor", "ButtonA");
    EXPECT_NEAR(moved.cx(), shownA.cx() + dx, 1.5);
    EXPECT_NEAR(moved.cy(), shownA.cy() + dy, 1.5);
    EXPECT_NEAR(moved.w, shownA.w, 1.5);
    app.Touch(1, "down", moved.cx(), moved.cy());
    app.Touch(1, "up", moved.cx(), moved.cy());
    const Box bigger = Find(app.State(), "editor", "ButtonA");
    EXPECT_NEAR(bigger.w, 1.2f * shownA.w, 1.5);

    app.Must("tap SwitchSide");
    editorA = Find(app.State(), "editor", "ButtonA");
    EXPECT_NEAR(editorA.cx(), s.w - bigger.cx(), 1.5);
    EXPECT_NEAR(editorA.cy(), bigger.cy(), 1.5);
    app.Must("shot " + Shot(std::string("editor-modern-") + s.name).string());
    app.Must("tap Confirm");
    app.Must("wait 0.6");
    app.BackToPause();
    app.Must("tap Resume");
    app.Must("wait 0.5");
  }
  {
    AppRun app(s.w, s.h);
    const json state = app.State();
    // Every button of the pad is drawn with the controller artwork that the app loaded.
    int buttons = 0;
    for (const auto& e : state["pad"])
      if (e.contains("picture")) {
        ++buttons;
        EXPECT_EQ(e["picture"].get<std::string>().rfind("Textures/Controllers/", 0), 0u)
            << e["name"] << ": " << e["picture"];
      }
    EXPECT_GE(buttons, 4);
    const Box a = Find(state, "pad", "ButtonA");
    EXPECT_NEAR(a.cx(), editorA.cx(), 1.5);
    EXPECT_NEAR(a.cy(), editorA.cy(), 1.5);
    EXPECT_NEAR(a.w, editorA.w, 1.5);
    app.Must("shot " + Shot(std::string("play-after-edit-") + s.name).string());
    // A touch there presses A (byte 0)...
    EXPECT_EQ(app.Held(2, a.cx(), a.cy())[0], 1);
    EXPECT_EQ(app.Held(2, a.x + a.w * 0.9f, a.cy())[0], 1);
    // ...and only there: not just outside it, nor where it was before the mirror.
    EXPECT_EQ(app.Held(2, a.x + a.w + 4, a.cy())[0], 0);
    EXPECT_EQ(app.Held(2, s.w - a.cx(), a.cy())[0], 0);

    // Two fingers: a direction on the d-pad and a button, held together.
    const Box pad = Find(state, "pad", "DPad");
    const Box b = Find(state, "pad", "ButtonB");
    app.Touch(3, "down", pad.cx() + pad.w * 0.3f, pad.cy());
    app.Touch(4, "down", b.cx(), b.cy());
    app.Must("wait 0.15");
    const json keys = app.State()["keys"];
    EXPECT_EQ(keys[11], 1) << "right";
    EXPECT_EQ(keys[1], 1) << "B";
    app.Touch(3, "up", pad.cx() + pad.w * 0.3f, pad.cy());
    app.Touch(4, "up", b.cx(), b.cy());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchJourney,
                         ::testing::Values(Screen{1024, 768, "4x3"}, Screen{1680, 720, "21x9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StyleJourney, TheArcadeStyleShowsInTheEditor) {
  AppRun app(1280, 720);
  app.OpenOptions("DialogAdvancedControlSettings");
  const std::string modern = app.State()["editor"][0]["picture"];
  app.Must("tap Dropdown");
  app.Must("tap \"Arcade\"");
  app.Must("wait 0.3");
  const json state = app.State();
  EXPECT_NE(state["editor"][0]["picture"], modern);
  app.Must("shot " + Shot("editor-arcade-16x9").string());
  app.Must("tap Close");
}

TEST(PadJourney, ASwappedKeyActsInTheGameAfterARestartAndClosingChangesNothing) {
  {
    AppRun app(1280, 720);
    app.AttachPad();
    // The default mapping: the pad's X fires the console's C (byte 2).
    app.Must("pad x down");
    app.Must("wait 0.15");
    EXPECT_EQ(app.State()["keys"][2], 1);
    app.Must("pad x up");
    app.Must("wait 0.15");
    app.OpenOptions("DialogControllerMapping");
    app.Rebind("BTN_A-0", "x");
    // X moved to A's first key; C took A's old key.
    const json state = app.State();
    auto label = [&](const char* name) {
      for (const auto& c : state["controls"])
        if (c["name"] == name) return c["label"].get<std::string>();
      return std::string("?");
    };
    EXPECT_EQ(label("BTN_A-0"), "X");
    EXPECT_EQ(label("BTN_C-0"), "A");
    app.Must("shot " + Shot("remap-16x9").string());
    app.Must("tap Confirm");
    app.Must("wait 0.6");
    app.BackToPause();
    app.Must("tap Resume");
  }
  {
    AppRun app(1280, 720);
    app.AttachPad();
    app.Must("pad x down");
    app.Must("wait 0.15");
    json keys = app.State()["keys"];
    EXPECT_EQ(keys[0], 1);
    EXPECT_EQ(keys[2], 0);
    app.Must("pad x up");
    app.Must("wait 0.15");
    // A rebind that is closed without confirming leaves the saved mapping.
    app.OpenOptions("DialogControllerMapping");
    app.Rebind("BTN_A-0", "y");
    app.Must("tap Close");
    app.Must("wait 0.6");
    app.BackToPause();
    app.Must("tap Resume");
    app.Must("wait 0.3");
    app.Must("pad x down");
    app.Must("wait 0.15");
    EXPECT_EQ(app.State()["keys"][0], 1);
    app.Must("pad x up");
  }
}

}  // namespace
}  // namespace tw::test
