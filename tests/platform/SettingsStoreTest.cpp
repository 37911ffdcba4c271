/*
 * Exercises JsonSettingsStore against a real file in a temporary folder, where opening a second
 * store on the same path plays the part of a restart. The tests cover three promises: changes
 * reach the disk without a save call, each value keeps its type, and damage costs as little as
 * possible. Damage comes in two degrees, a document that does not parse, which resets everything,
 * and a single unreadable value, which loses its own key. In both, the file is kept under a name
 * built from the clock and a report can be taken once.
 */
#include "platform/desktop/JsonSettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/TempFolder.h"

namespace tw::platform::desktop {
namespace {

class JsonSettings : public ::testing::Test {
 protected:
  // Each call builds a new store that reads the file afresh, so nothing can carry over in memory.
  std::unique_ptr<SettingsStore> Open() {
    return std::make_unique<JsonSettingsStore>(folder / "settings.json", clock);
  }
  testing::TempFolder folder;
  // The second value is fixed because it becomes the suffix of the file kept aside,
  // "settings.json.damaged-1234000".
  ManualClock clock{0.0, 1'234'000};
};

TEST_F(JsonSettings, ValuesSurviveARestartWithTheirTypes) {
  {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("indexGame", 3).ok());
    ASSERT_TRUE(store->SetFloat("music_on", 0.4f).ok());
    ASSERT_TRUE(store->SetString("KEY_ROM_LANGUAGE_CODE", "FR").ok());
    // Quotes, a line break and a two-byte UTF-8 character all need care in JSON, and must come
    // back byte for byte.
    ASSERT_TRUE(store->SetString("quoted", "a \"b\"\n\xc3\xa9").ok());
    ASSERT_TRUE(store->SetInt("gone", 1).ok());
    ASSERT_TRUE(store->DeleteKey("gone").ok());
    // No Save(): every change is on disk already.
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("indexGame", -1), 3);
  // Compared exactly, so the text written for a float must read back as the very same float.
  EXPECT_EQ(store->GetFloat("music_on", 1.0f), 0.4f);
  EXPECT_EQ(store->GetString("KEY_ROM_LANGUAGE_CODE", "EN"), "FR");
  EXPECT_EQ(store->GetString("quoted"), "a \"b\"\n\xc3\xa9");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->TakeDamageReport(), std::nullopt);

  // A key read as another type than it holds gives the default.
  EXPECT_EQ(store->GetString("indexGame", "none"), "none");
  // There is no conversion between numbers either: an int read as a float gives the default, and
  // the reverse does too.
  EXPECT_EQ(store->GetFloat("indexGame", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("music_on", -1), -1);
  EXPECT_EQ(store->GetInt("KEY_ROM_LANGUAGE_CODE", -1), -1);
  EXPECT_EQ(store->GetInt("missing", 7), 7);

  // A float that happens to be whole stays a float across a restart.
  ASSERT_TRUE(store->SetFloat("KEY_CONTROLLER_OPACITY", 1.0f).ok());
  ASSERT_TRUE(store->SetInt("indexGame", 0).ok());         // replacing with the same type
  ASSERT_TRUE(store->SetString("music_on", "loud").ok());  // and with another type
  // Open() runs before the old store is destroyed by the assignment, so the new one sees only what
  // the setters themselves wrote, not anything a destructor might flush.
  store = Open();
  EXPECT_EQ(store->GetFloat("KEY_CONTROLLER_OPACITY", 0.0f), 1.0f);
  // Were 1.0 written as a bare 1, it would come back as an int, and this read would give 1 instead
  // of the default 5.
  EXPECT_EQ(store->GetInt("KEY_CONTROLLER_OPACITY", 5), 5);
  EXPECT_EQ(store->GetInt("indexGame", -1), 0);
  EXPECT_EQ(store->GetString("music_on"), "loud");

  ASSERT_TRUE(store->DeleteAll().ok());
  EXPECT_FALSE(Open()->HasKey("indexGame"));
}

TEST_F(JsonSettings, DamagedFileIsKeptAsideReportedOnceAndDefaultsApply) {
  struct Case {
    const char* name;
    std::string text;
  };
  // These fail as a whole document, so even the well-formed "indexGame": 3 in two of them is lost.
  // The 100000 brackets would exhaust the stack of a parser that recursed once per level.
  const Case cases[] = {
      {"truncated", R"({"indexGame": 3, "music_on)"},
      {"not an object", "[1, 2]"},
      {"deeply nested", std::string(100000, '[')},
      {"a value nested too deeply", R"({"indexGame": 3, "a": )" + std::string(100, '[')},
      {"binary garbage", std::string("\0\xff\xfe", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock never moves, so every case keeps its file under the same name; emptying the folder
    // stops one case from finding the leftovers of another.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    folder.Write("settings.json", c.text);

    // Swallows the log lines that the damage is expected to cause, for the length of this case.
    ScopedLogSink quiet([](LogLevel, std::string_view, std::string_view) {});
    auto store = Open();
    EXPECT_EQ(store->GetInt("indexGame", 0), 0);
    const auto report = store->TakeDamageReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->allReset);
    EXPECT_NE(report->message.find("settings.json.damaged-1234000"), std::string::npos)
        << report->message;
    EXPECT_EQ(store->TakeDamageReport(), std::nullopt);

    const auto kept = folder / "settings.json.damaged-1234000";
    EXPECT_EQ(testing::TempFolder::Read(kept), c.text);
    // The damaged file is moved and not copied, so no settings file exists until the next change
    // writes one.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));

    // The store works on from its defaults, and the next start reads it cleanly.
    ASSERT_TRUE(store->SetInt("indexGame", 2).ok());
    auto again = Open();
    EXPECT_EQ(again->GetInt("indexGame", 0), 2);
    EXPECT_EQ(again->TakeDamageReport(), std::nullopt);
  }
}

// One value that does not read costs only its own key: consent, age and counters stay.
TEST_F(JsonSettings, AValueThatDoesNotReadDropsOnlyItsKey) {
  struct Case {
    const char* name;
    std::string value;
  };
  // Each is valid JSON that no setting can hold. 4294967296 is 2^32, one past even an unsigned
  // 32-bit integer; 18446744073709551615 is 2^64 - 1; and 1e300 is far above the largest float,
  // about 3.4e38.
  const Case cases[] = {
      {"null", "null"},
      {"an object", R"({"a": {"b": 1}})"},
      {"a list", "[1, 2]"},
      {"a boolean", "true"},
      {"an integer beyond 32 bits", "4294967296"},
      {"an integer beyond 64 bits signed", "18446744073709551615"},
      {"a float beyond a float's range", "1e300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    // The broken value sits between good ones, so the checks show that reading goes on after it
    // and does not just keep what came before.
    const std::string text = R"({"KEY_CONSENT_ACCEPTED": 1, "broken": )" + c.value +
                             R"(, "KEY_USER_AGE": 30, "music_on": 0.5, "SessionID": "ses2_9"})";
    folder.Write("settings.json", text);

    // Declared before the sink, whose lambda refers to it, so that it is destroyed after the sink.
    std::vector<std::string> logged;
    ScopedLogSink recorded(
        [&](LogLevel, std::string_view, std::string_view line) { logged.emplace_back(line); });
    auto store = Open();
    EXPECT_EQ(store->GetInt("KEY_CONSENT_ACCEPTED", 0), 1);
    EXPECT_EQ(store->GetInt("KEY_USER_AGE", -1), 30);
    EXPECT_EQ(store->GetFloat("music_on", 1.0f), 0.5f);
    EXPECT_EQ(store->GetString("SessionID"), "ses2_9");
    EXPECT_FALSE(store->HasKey("broken"));
    const auto report = store->TakeDamageReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_FALSE(report->allReset);
    EXPECT_NE(report->message.find("\"broken\""), std::string::npos) << report->message;
    EXPECT_NE(report->message.find("settings.json.damaged-1234000"), std::string::npos)
        << report->message;
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("\"broken\""), std::string::npos) << logged.front();

    // The damaged file is kept aside as it was; what read is on disk already.
    EXPECT_EQ(testing::TempFolder::Read(folder / "settings.json.damaged-1234000"), text);
    // No setter has run since the damage, so this store finds a readable file only because opening
    // the first one wrote the surviving values back.
    auto again = Open();
    EXPECT_EQ(again->TakeDamageReport(), std::nullopt);
    EXPECT_EQ(again->GetInt("KEY_USER_AGE", -1), 30);
    EXPECT_EQ(again->GetString("SessionID"), "ses2_9");
  }
}

TEST_F(JsonSettings, AFloatStorageCannotHoldIsRefusedAndTheFileStaysReadable) {
  auto store = Open();
  ASSERT_TRUE(store->SetFloat("KEY_CONTROLLER_OPACITY", 0.7f).ok());
  // JSON has no notation for NaN or the infinities; writing one would leave a file that the next
  // start could not parse.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(store->SetFloat("KEY_CONTROLLER_OPACITY", bad).ok()) << bad;
    // A refused value must not touch the one already held.
    EXPECT_EQ(store->GetFloat("KEY_CONTROLLER_OPACITY", 0.0f), 0.7f);
  }
  // Opened while the first store is still alive, so it reads what the refusals left on disk.
  auto again = Open();
  EXPECT_EQ(again->TakeDamageReport(), std::nullopt);
  EXPECT_EQ(again->GetFloat("KEY_CONTROLLER_OPACITY", 0.0f), 0.7f);
}

}  // namespace
}  // namespace tw::platform::desktop
