// The monkey's save check: what counts as a lost save between two looks.
#include "monkey/SaveWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "support/FileBytes.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* what;
  std::function<void(const fs::path&)> change;  // done to the data folder between the looks
  bool forgiven;                                // what `mayGo` answers
  size_t lost;
};

TEST(SaveWatch, ReportsSavesThatVanishOrBreakAndNothingElse) {
  const Case cases[] = {
      {"untouched", [](const fs::path&) {}, false, 0},
      {"deleted", [](const fs::path& d) { fs::remove(d / "Save/0.sav"); }, false, 1},
      {"deleted, as the player asked", [](const fs::path& d) { fs::remove(d / "Save/0.sav"); },
       true, 0},
      {"emptied, even when it may go", [](const fs::path& d) { WriteBytes(d / "Save/0.sav", ""); },
       true, 1},
      {"written again", [](const fs::path& d) { WriteBytes(d / "Save/0.sav", "newer state"); },
       false, 0},
      {"kept aside under another name",
       [](const fs::path& d) {
         fs::create_directories(d / "Save/Replaced");
         fs::rename(d / "Save/0.sav", d / "Save/Replaced/slot0.sav");
       },
       false, 0},
      {"a new save beside it", [](const fs::path& d) { WriteBytes(d / "Save/1.sav", "x"); }, false,
       0},
  };
  const fs::path root = fs::path(std::getenv("TEST_TMPDIR")) / "savewatch";
  for (const Case& c : cases) {
    fs::remove_all(root);
    WriteBytes(root / "Save/0.sav", "a whole state");
    WriteBytes(root / "Save/Bram.sav", "battery");
    WriteBytes(root / "Save/0.sav.new", "");  // a save on its way is not one yet
    SaveWatch watch(root);
    auto mayGo = [&c](const std::string&) { return c.forgiven; };
    EXPECT_TRUE(watch.Look(mayGo).empty()) << c.what;
    c.change(root);
    EXPECT_EQ(watch.Look(mayGo).size(), c.lost) << c.what;
  }
}

// A paused game saves the same state again: the resume save may then go, so that counts as written.
TEST(SaveWatch, ASaveWrittenAgainWithTheSameBytesCountsAsWritten) {
  const fs::path root = fs::path(std::getenv("TEST_TMPDIR")) / "savewatch-again";
  WriteBytes(root / "Save/1.sav", "state");
  SaveWatch watch(root);
  auto never = [](const std::string&) { return false; };
  (void)watch.Look(never);
  EXPECT_TRUE(watch.wroteSince());  // new at the first look
  (void)watch.Look(never);
  EXPECT_FALSE(watch.wroteSince());
  fs::last_write_time(root / "Save/1.sav",
                      fs::last_write_time(root / "Save/1.sav") + std::chrono::seconds(1));
  (void)watch.Look(never);
  EXPECT_TRUE(watch.wroteSince());
}

}  // namespace
}  // namespace tw::test
