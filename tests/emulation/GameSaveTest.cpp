/*
 * Runs a slot store against a real temporary folder and the fake device's settings, checking both
 * the files it writes and the setting keys it leaves. Paths come from GetSlotPath, so tests plant
 * files where the store itself will look. The player's age picks the folder at the first path
 * request, not at construction, so a test that cares about the folder sets the age before asking
 * for a path.
 */
#include "emulation/GameSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "backend/AccountManager.h"
#include "emulation/PlayFixture.h"
#include "engagement/AgeGatePolicy.h"

namespace {

namespace fs = std::filesystem;
using tw::GameSave;

class Slots : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = 13;
    tw::AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 16;
  }
  fs::path Root() const { return device.Root(); }
  tw::test::PlayDevice device;
  GameSave store;
};

TEST_F(Slots, TheAgeTypeChoosesTheFolderOnceAndSlotsAreClamped) {
  tw::AccountManager::SetUserAge(10);
  std::string root = store.RootPath();
  EXPECT_EQ(root, Root().string() + "/Save_Underage/");
  EXPECT_TRUE(fs::is_directory(root));
  // Past both thresholds now, yet the store keeps the folder it resolved at age 10. Switching
  // folders mid-run would split one player's slots over two places.
  tw::AccountManager::SetUserAge(30);
  EXPECT_EQ(store.RootPath(), root);
  // Paths clamp the slot to -1..2: 5 becomes 2 and -7 becomes -1.
  EXPECT_EQ(store.GetSlotPath(5), root + "2.sav");
  EXPECT_EQ(store.GetSlotPath(-7), root + "-1.sav");
  EXPECT_EQ(store.GetBramSlotPath(), root + "Bram.sav");

  // A fresh store is needed to see the adult folder, as the first one has already settled on its
  // own.
  GameSave adult;
  EXPECT_EQ(adult.GetSlotPath(0), Root().string() + "/Save/0.sav");
  // Setting keys take the slot number unclamped: 5 stays 5 here, though its path would be 2.sav.
  adult.SetSlotModifyTime(5, 42);
  EXPECT_EQ(device.fake.settings->GetString("Save_Savetime_5", ""), "42");
}

TEST_F(Slots, AnEmptyFileIsNoSave) {
  tw::test::WriteText(store.GetSlotPath(0), "");
  tw::test::WriteText(store.GetSlotPath(1), "state");
  EXPECT_FALSE(store.IsExist(0));
  EXPECT_TRUE(store.IsExist(1));
  EXPECT_EQ(store.CountSave(), 1);
  EXPECT_EQ(store.GetSlotChecksum(0), "");
  EXPECT_EQ(store.GetSlotChecksum(1), "9ED39E2EA931586B6A985A6942EF573E");  // MD5 of "state"
}

TEST_F(Slots, MetadataDefaultsAndTexts) {
  EXPECT_EQ(store.GetSlotLanguage(0), "EN");
  store.SetSlotLanguage(0, "");
  EXPECT_EQ(device.fake.settings->GetString("Save_Language_0", ""), "EN");
  struct Case {
    const char* stored;
    bool cheat;
  } cases[] = {{"True", true},   {"true", true},   {"TRUE", true},
               {"False", false}, {"false", false}, {"yes", false}};
  for (const auto& c : cases) {
    store.SetSlotCheatStatus(1, c.stored);
    EXPECT_EQ(store.GetSlotCheatStatus(1), c.cheat) << c.stored;
  }
  EXPECT_FALSE(store.GetSlotCheatStatus(2));
  int raised = 0;
  store.OnSaveUpdateTimeChanged = [&] { ++raised; };
  // One minute after the epoch is 60000 milliseconds, the unit in which times are read back.
  ASSERT_TRUE(store.SetSlotModifyTime(0, std::string("01/01/1970 00:01:00")).ok());
  EXPECT_EQ(store.GetSlotModifyTime(0), 60000);
  // February has no 31st day, so the text is refused and the callback count below stays at 1.
  EXPECT_FALSE(store.SetSlotModifyTime(0, std::string("31/02/2020 00:00:00")).ok());
  EXPECT_EQ(raised, 1);
}

TEST_F(Slots, WithoutAStoredTimeTheFileTellsIt) {
  EXPECT_EQ(store.GetSlotModifyTime(2), GameSave::kNoFileTime);
  tw::test::WriteText(store.GetSlotPath(2), "state");
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // The file was written just before the clock was read; five seconds of slack absorb coarse file
  // times and a slow machine.
  EXPECT_NEAR(static_cast<double>(store.GetSlotModifyTime(2)), static_cast<double>(now), 5000.0);
}

TEST_F(Slots, CopyAndMoveReplaceTheTargetOrLeaveIt) {
  tw::test::WriteText(store.GetSlotPath(-1), "resume");
  tw::test::WriteText(store.GetSlotPath(1), "old");
  ASSERT_TRUE(store.Copy(-1, 1).ok());
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(1)), "resume");
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(-1)), "resume");

  // A missing source leaves the target as it was.
  EXPECT_FALSE(store.Copy(0, 1).ok());
  EXPECT_FALSE(store.Move(0, 1).ok());
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(1)), "resume");

  ASSERT_TRUE(store.Move(-1, 2).ok());
  EXPECT_FALSE(fs::exists(store.GetSlotPath(-1)));
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(2)), "resume");
  ASSERT_TRUE(store.Delete(2).ok());
  EXPECT_FALSE(store.IsExist(2));
  // Deleting a slot that is already empty counts as success.
  EXPECT_TRUE(store.Delete(2).ok());
}

TEST_F(Slots, SavingWithoutASessionReportsFailure) {
  // Starts as true so that a false afterwards proves the callback ran, and ran before Save
  // returned. The return value alone doesn't tell failure: it is true here.
  bool result = true;
  EXPECT_TRUE(store.Save(0, [&](bool ok) { result = ok; }));
  EXPECT_FALSE(result);
}

TEST_F(Slots, TheUnderAgeCopyIsMadeOnceAndCompletedAfterAnInterruption) {
  for (const char* name : {"0.sav", "2.sav", "Bram.sav"})
    tw::test::WriteText(Root() / "Save" / name, name);
  // A copy cut short last time left its staging folder behind.
  tw::test::WriteText(Root() / "Save_Underage.partial" / "0.sav", "cut");
  ASSERT_TRUE(store.CopyFolderSaveToSaveUnderAge().ok());
  for (const char* name : {"0.sav", "2.sav", "Bram.sav"}) {
    EXPECT_EQ(tw::test::ReadText(Root() / "Save_Underage" / name), name);
    EXPECT_EQ(tw::test::ReadText(Root() / "Save" / name), name);
  }
  EXPECT_FALSE(fs::exists(Root() / "Save_Underage.partial"));

  tw::test::WriteText(Root() / "Save" / "1.sav", "later");
  ASSERT_TRUE(store.CopyFolderSaveToSaveUnderAge().ok());
  // The finished Save_Underage folder marks the copy as done, so a slot added to Save afterwards
  // isn't carried over.
  EXPECT_FALSE(fs::exists(Root() / "Save_Underage" / "1.sav"));
}

}  // namespace
