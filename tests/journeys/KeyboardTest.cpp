// The keyboard alone through the whole app: digits typed on the age keypad, keys tapped faster
// than a frame, and the mouse wheel over the settings list.
#include <algorithm>
#include <string>

#include "engine/host/SdlInput.h"
#include "journeys/JourneyFixture.h"

namespace tw::test {
namespace {

using nlohmann::json;

class Keyboard : public Journey {
 protected:
  void SetUp() override {
    Journey::SetUp();
    StartServices();
  }

  // The age entry as it shows now.
  std::string AgeShown() {
    const auto texts = Texts();
    auto at = std::find(texts.begin(), texts.end(), "Enter your age to continue.");
    return at != texts.end() && at + 1 != texts.end() ? *(at + 1) : "";
  }

  // A key pressed and let go between two frames, as a fast typist does.
  void QuickKey(const std::string& name) {
    engine::TranslatedInput in;
    const engine::Key key = engine::SdlInput::KeyFromName(name);
    in.keys.push_back({key, true, false});
    in.keys.push_back({key, false, false});
    app->host().Deliver(app->runtime(), in);
    Ok("wait 0.3");
  }

  void Wheel(engine::Vec2 at, float lines) {
    engine::TranslatedInput in;
    in.wheels.push_back({at, lines});
    app->host().Deliver(app->runtime(), in);
    Ok("wait 0.3");
  }
};

TEST_F(Keyboard, TypesTheAgeTapsKeysFasterThanAFrameAndScrollsTheSettingsWithTheWheel) {
  Launch("DE");
  WaitDialog("DialogAgeGate");
  ASSERT_EQ(AgeShown(), "– –");
  // A press selects the key; a quick arrow moves on to the next, a quick Enter presses it.
  Tap("Key2");
  QuickKey("Right");
  EXPECT_EQ(Do("state").value("selected", json()), "Key3");
  QuickKey("Return");
  EXPECT_EQ(AgeShown(), "23");
  // Backspace clears the entry, and the digit keys type a new one.
  Ok("key Backspace");
  Ok("wait 0.2");
  EXPECT_EQ(AgeShown(), "– –");
  Ok("key 3");
  Ok("key 0");
  Ok("wait 0.2");
  EXPECT_EQ(AgeShown(), "30");
  Tap("OK");
  WaitDialog("DialogInitialDisclosure");
  Tap("OK");
  WaitDialog("DialogAdvertisingConsent");
  Tap("Yes");
  WaitScene("MainMenu");
  Ok("wait 2");

  Tap("Settings");
  WaitDialog("DialogSettings");
  auto before = ControlRects();
  ASSERT_TRUE(before.count("Music")) << "a row of the list";
  const engine::Rect row = before["Music"];
  // Towards the player: the list moves on, the rows go up.
  Wheel(row.Center(), -2);
  auto after = ControlRects();
  ASSERT_TRUE(after.count("Music"));
  EXPECT_LT(after["Music"].y, row.y - 20);
  // And back to the top, where the wheel stops.
  Wheel(row.Center(), 20);
  EXPECT_NEAR(ControlRects()["Music"].y, row.y, 1.f);
}

}  // namespace
}  // namespace tw::test
