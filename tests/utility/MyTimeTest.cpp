/*
 * Pins down how times become text, where UTC days and weeks begin, and how a countdown timer
 * reports its end. The boundary test sets the fake device's clock, which the time helpers read,
 * and the timer moves only by the steps passed to Update, so nothing waits for real time.
 */
#include "utility/MyTime.h"

#include <gtest/gtest.h>

#include "utility/FakeDevice.h"
#include "utility/MyTimer.h"

namespace {

using Utility::MyTime;
using Utility::MyTimer;
using namespace std::chrono;

constexpr int64_t kDay = 86'400'000;
// Monday 2024-01-01 00:00 UTC.
constexpr int64_t kMonday = 1'704'067'200'000;

TEST(MyTime, ClockTextsPadAndGrowWithTheTotal) {
  struct Case {
    int64_t seconds;
    // The flags force the hour or day section even when it is zero. Without them the sections grow
    // with the total: 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    bool hour, day;
    const char* text;
  } cases[] = {{59, false, false, "00:59"},          {3600, false, false, "01:00:00"},
               {90061, false, false, "01:01:01:01"}, {5, true, false, "00:00:05"},
               {5, false, true, "00:00:00:05"},      {100 * 86400, false, false, "100:00:00:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(MyTime::ConvertSecondsToStringTime(c.seconds, c.hour, c.day), c.text) << c.seconds;
}

TEST(MyTime, WordedSpansJoinSectionsWithOneBlank) {
  struct Case {
    milliseconds span;
    // The suffix is added as it stands, so a blank before it must be part of it.
    const char* suffix;
    // The full form also shows the zero sections, and zero takes the singular: "0 day", "0
    // minute".
    bool full;
    const char* text;
  } cases[] = {
      {hours(2) + seconds(30), "", false, "2 hours 30 seconds"},
      {hours(2) + seconds(30), "", true, "0 day 2 hours 0 minute 30 seconds"},
      {hours(1) + minutes(1), "", false, "1 hour 1 minute"},
      {hours(1), " left", false, "1 hour left"},
      {days(3), "!", false, "3 days!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyTime::ConvertTimeSpanToStringTime(c.span, c.suffix, c.full), c.text);
}

TEST(MyTime, DayAndWeekBoundariesFollowTheDeviceClockInUtc) {
  tw::test::FakeDevice device;
  // Sunday 2024-01-07 15:30 UTC.
  device.clock->SetUnixMillis(kMonday + 6 * kDay + 15 * 3'600'000 + 30 * 60'000);
  EXPECT_EQ(MyTime::TodayUnixTime(), kMonday + 6 * kDay);
  EXPECT_EQ(MyTime::TomorrowUnixTime(), kMonday + 7 * kDay);
  // Weeks begin on Monday, so Sunday belongs to the week that began six days earlier. The argument
  // is added to that Monday in milliseconds.
  EXPECT_EQ(MyTime::GetTimeSinceMonday(0).time_since_epoch().count(), kMonday);
  // The bounds are milliseconds since midnight: 15:30 lies between 15:00 and 16:00 but not between
  // 0:00 and 15:00.
  EXPECT_TRUE(MyTime::IsThisMomentInTimeOfToday(15 * 3'600'000, 16 * 3'600'000));
  EXPECT_FALSE(MyTime::IsThisMomentInTimeOfToday(0, 15 * 3'600'000));

  device.clock->SetUnixMillis(kMonday + 1000);
  EXPECT_EQ(MyTime::GetTimeSinceMonday(5).time_since_epoch().count(), kMonday + 5);
  EXPECT_EQ(MyTime::CurrentUnixTime(), kMonday + 1000);
}

TEST(MyTime, ConversionsDropFractionsTowardZero) {
  sys_time<microseconds> date{microseconds(1900)};
  EXPECT_EQ(MyTime::ConvertDateTimeToUnixTime(date), 1);
  // -1.9 ms becomes -1; rounding down would give -2.
  EXPECT_EQ(MyTime::ConvertDateTimeToUnixTime(sys_time<microseconds>{microseconds(-1900)}), -1);
}

TEST(MyTimer, CountsDownReportsTheEndOnceAndRearms) {
  MyTimer timer(2);
  for (int i = 0; i < 3; ++i) timer.Update(0.5f);
  EXPECT_FALSE(timer.IsDone());
  // Three steps of 0.5 make 1.5 of 2 seconds, which is 0.75.
  EXPECT_FLOAT_EQ(timer.GetPercent(), 0.75f);
  EXPECT_FALSE(timer.IsJustDone());
  timer.Update(0.5f);
  EXPECT_TRUE(timer.IsDone());
  EXPECT_TRUE(timer.IsJustDone());
  // Asking uses the report up, so a second question gets false while IsDone stays true.
  EXPECT_FALSE(timer.IsJustDone());
  timer.Update(5);
  EXPECT_FLOAT_EQ(timer.GetPercent(), 1);
  // A new time starts the countdown again and also lets the end be reported once more.
  timer.SetTime(1);
  EXPECT_FALSE(timer.IsDone());
  timer.Update(1);
  EXPECT_TRUE(timer.IsJustDone());
  // A timer of zero length counts as complete, with no division of zero by zero.
  EXPECT_FLOAT_EQ(MyTimer(0).GetPercent(), 1);
}

}  // namespace
