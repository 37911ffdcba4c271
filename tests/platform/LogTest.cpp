/*
 * Logs from four threads at once into a capturing sink, then checks that no line was lost, doubled
 * or mixed with another.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>

namespace tw::platform {
namespace {

TEST(Log, LinesFromManyThreadsArriveWholeAtTheSink) {
  // Declared outside the sink's scope, because the sink writes to it by reference.
  std::vector<std::string> lines;
  {
    // The sink runs under the log's lock, so it needs none of its own.
    ScopedLogSink capture([&](LogLevel level, std::string_view tag, std::string_view text) {
      lines.push_back(fmt::format("{}|{}|{}", LogLevelName(level), tag, text));
    });
    std::vector<std::thread> writers;
    writers.reserve(4);
    for (int t = 0; t < 4; ++t)
      writers.emplace_back([t] {
        for (int i = 0; i < 200; ++i) Log(LogLevel::Info, "T", fmt::format("{}-{}", t, i));
      });
    for (auto& writer : writers) writer.join();
    // Logged after the joins, so it must be the last line captured.
    Log(LogLevel::Error, "PERMISSION", "CHECK LOCATION GRANTED STATUS");
  }
  Log(LogLevel::Debug, "T", "after the sink is gone: to stderr, not captured");

  ASSERT_EQ(lines.size(), 801u);
  EXPECT_EQ(lines.back(), "error|PERMISSION|CHECK LOCATION GRANTED STATUS");
  // Four writers of 200 different lines give 800; a doubled or garbled line would change the set.
  std::set<std::string> distinct(lines.begin(), lines.end() - 1);
  EXPECT_EQ(distinct.size(), 800u);
  EXPECT_TRUE(distinct.contains("info|T|3-199"));
}

}  // namespace
}  // namespace tw::platform
