// What every journey relies on from `drive`: a wait for a screen ends once that screen takes
// taps, a tap answers "ok" only when it pressed the control it named, and `state` names the
// control that the pad and the keyboard act on.
#include <algorithm>
#include <string>

#include "journeys/JourneyFixture.h"

namespace tw::test {
namespace {

using nlohmann::json;

class Drive : public Journey {
 protected:
  void SetUp() override {
    Journey::SetUp();
    StartServices();
  }

  // The age entry shows a placeholder until a digit has been typed.
  bool AgeEntered() {
    auto texts = Texts();
    return std::find(texts.begin(), texts.end(), "– –") == texts.end();
  }
};

TEST_F(Drive, ATapAnswersOkExactlyWhenItPressedTheControl) {
  Launch("DE");
  // The keypad as soon as it is listed, while its scene may still hold input back and the dialog
  // may still be growing in: whatever the tap answers must agree with what the keypad took.
  for (int i = 0; i < 3000 && TopDialog() != "DialogAgeGate"; ++i) Ok("wait 0.01");
  ASSERT_EQ(TopDialog(), "DialogAgeGate");
  const json early = Do("tap Key3");
  Ok("wait 0.5");
  EXPECT_EQ(early.value("ok", false), AgeEntered()) << early.dump();
  if (!early.value("ok", false)) {
    EXPECT_FALSE(early.value("error", "").empty()) << early.dump();
  }
}

TEST_F(Drive, AWaitForADialogEndsOnceItsControlsTakeTaps) {
  Launch("DE");
  WaitLonger("wait-dialog DialogAgeGate", 60);
  // No pause in between: the dialog's first tap counts.
  Ok("tap Key2");
  Ok("wait 0.3");
  EXPECT_TRUE(AgeEntered());
}

TEST_F(Drive, TheStateNamesTheSelectedControlAsTheKeyboardMovesIt) {
  Launch("DE");
  WaitLonger("wait-dialog DialogAgeGate", 60);
  const json before = Do("state");
  ASSERT_TRUE(before.contains("selected")) << before.dump();
  EXPECT_TRUE(before["selected"].is_null() || before["selected"].is_string());
  // A press selects the key; the keyboard then moves the selection to its neighbour.
  Ok("tap Key2");
  EXPECT_EQ(Do("state").value("selected", json()), "Key2");
  Ok("key Right");
  Ok("wait 0.2");
  EXPECT_EQ(Do("state").value("selected", json()), "Key3");
}

}  // namespace
}  // namespace tw::test
