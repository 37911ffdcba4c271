#include <gtest/gtest.h>

#include "support/DriveCommand.h"

using tw::test::ParseDriveCommand;

TEST(DriveCommand, ParsesEachVerbAndItsArguments) {
  struct Row {
    const char* line;
    const char* verb;
    std::vector<std::string> args;
    bool quoted;
  };
  const Row rows[] = {
      {"state", "state", {}, false},
      {"wait 0.5", "wait", {"0.5"}, false},
      {"tap Resume", "tap", {"Resume"}, false},
      {R"(tap "Play \"now\"")", "tap", {R"(Play "now")"}, true},
      {"touch 2 down 100 200.5", "touch", {"2", "down", "100", "200.5"}, false},
      {"type Hello world", "type", {"Hello world"}, false},
      {"pad a down", "pad", {"a", "down"}, false},
      {"network off", "network", {"off"}, false},
  };
  for (const Row& r : rows) {
    auto p = ParseDriveCommand(r.line);
    ASSERT_TRUE(p.command) << r.line << ": " << p.error;
    EXPECT_EQ(p.command->verb, r.verb);
    EXPECT_EQ(p.command->args, r.args) << r.line;
    EXPECT_EQ(p.command->quoted, r.quoted) << r.line;
  }
}

TEST(DriveCommand, RefusesMalformedLinesWithAReason) {
  for (const char* line :
       {"", "jump", "wait", "wait soon", "wait -1", "touch 1 hover 1 2", "touch x down 1 2",
        "pad a sideways", "network maybe", "tap \"open", "state now"}) {
    auto p = ParseDriveCommand(line);
    EXPECT_FALSE(p.command) << line;
    EXPECT_FALSE(p.error.empty()) << line;
  }
}
