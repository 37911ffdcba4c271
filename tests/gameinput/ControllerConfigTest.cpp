/*
 * Checks which button numbers a device name leads to, and how the list of profiles is saved and
 * loaded. Lookups go through _GetControllerDefaultSetting; ActiveController is then asked for the
 * captions of the numbers found. A test with presets of its own writes them to the updated presets
 * file before its first lookup. Profiles pass between two ControllerConfig objects as ordered
 * JSON.
 */
#include "input/ControllerConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "emulation/PlayFixture.h"
#include "input/ActiveController.h"

namespace {

using tw::ActiveController;
using tw::ControllerConfig;
using Json = nlohmann::ordered_json;

class Profiles : public ::testing::Test {
 protected:
  void Presets(const std::string& text) {
    tw::test::WriteText(ControllerConfig::UpdatedPresetsPath(), text);
  }
  tw::test::PlayDevice device;
  ControllerConfig config;
};

TEST_F(Profiles, UnknownDevicesGetTheFixedDefaults) {
  auto profile = config._GetControllerDefaultSetting("Unknown Device");
  EXPECT_EQ(profile.A, 500);
  EXPECT_EQ(profile.B, 501);
  EXPECT_EQ(profile.X, 513);
  EXPECT_EQ(profile.Y, 502);
  EXPECT_EQ(ActiveController::GetButtonNameFromID(513), "X");
  EXPECT_EQ(ActiveController::GetButtonNameFromID(502), "Y");
  EXPECT_EQ(ActiveController::GetButtonNameFromID(7), "not found (7)");
  auto other = config._GetControllerDefaultSetting("Some Pad");
  EXPECT_EQ(other.A, 19);
  EXPECT_EQ(other.R2, 16);
}

TEST_F(Profiles, PresetsMatchWholeNamesAndTheLaterOneWins) {
  // A value is a number with an optional caption: "23,Cross" gives both, while "24" has no
  // caption, so its name is reported as "not found (24)".
  Presets(R"({"Android": {
    "one": {"_model": " Pad One | Pad Two ", "A": "23,Cross", "B": "24", "InvertY": "True"},
    "two": {"_model": "Pad Two", "A": "25,Circle"}}})");
  auto one = config._GetControllerDefaultSetting("Pad One");
  EXPECT_EQ(one.A, 23);
  EXPECT_EQ(one.B, 24);
  EXPECT_TRUE(one.IsReverseY);
  EXPECT_EQ(ActiveController::GetButtonNameFromID(23), "Cross");
  EXPECT_EQ(ActiveController::GetButtonNameFromID(24), "not found (24)");
  // "Pad Two" is listed in both presets: the later one replaces A with 25 but names no B, so B
  // stays at the 24 of the earlier one.
  auto two = config._GetControllerDefaultSetting("Pad Two");
  EXPECT_EQ(two.A, 25);
  EXPECT_EQ(two.B, 24);
  EXPECT_FALSE(two.IsReverseY);  // the later preset has no InvertY
  // Other case, a shorter name and a longer name all miss, and A is the 19 of an unlisted device.
  for (const char* near : {"pad one", "Pad", "Pad One Pro"})
    EXPECT_EQ(config._GetControllerDefaultSetting(near).A, 19) << near;
}

TEST_F(Profiles, ThePackagedPresetsApplyWhenNoneWasDownloaded) {
  auto pad = config._GetControllerDefaultSetting("PS4 Controller");
  EXPECT_EQ(pad.A, 19);
  EXPECT_EQ(ActiveController::GetButtonNameFromID(19), "Cross");
}

TEST_F(Profiles, TheListSurvivesSavingAndLoading) {
  config.SetController("Pad One");
  config.CurrentController().IsReverseY = true;
  config.CurrentController().L2 = 101;
  Json saved = config.SaveJSON();
  ControllerConfig loaded;
  loaded.LoadJSON(saved);
  ASSERT_EQ(loaded.List().size(), 1u);
  EXPECT_EQ(loaded.CurrentControllerName(), "Pad One");
  EXPECT_TRUE(loaded.CurrentController().IsReverseY);
  EXPECT_EQ(loaded.CurrentController().L2, 101);
  // Comparing the dumps also covers the fields that have no check of their own above.
  EXPECT_EQ(loaded.SaveJSON().dump(), saved.dump());
}

TEST_F(Profiles, ThePlaceholderIsDroppedOnlyWhenThereIsOne) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> kept;
  } cases[] = {{{"non-device", "Pad"}, {"Pad"}},
               {{"Pad", "Other"}, {"Pad", "Other"}},
               {{"non-device"}, {"non-device"}}};
  // The placeholder "non-device" goes when a real pad is listed beside it; alone it stays, and a
  // list without it keeps its first entry.
  for (const auto& c : cases) {
    Json list = Json::array();
    for (const auto& n : c.names) list.push_back(Json{{"Name", n}, {"A", 19}});
    ControllerConfig store;
    store.LoadJSON(Json{{"CurrentControllerName", c.names.back()}, {"ListController", list}});
    std::vector<std::string> kept;
    for (const auto& p : store.List()) kept.push_back(p->Name);
    EXPECT_EQ(kept, c.kept);
  }
  ControllerConfig store;
  // Neither an array in place of the object nor an object without ListController adds a profile,
  // yet the name in the second is taken.
  store.LoadJSON(Json::array());
  store.LoadJSON(Json{{"CurrentControllerName", "Pad"}});
  EXPECT_EQ(store.CurrentControllerName(), "Pad");
  EXPECT_TRUE(store.List().empty());
}

}  // namespace
