#include <gtest/gtest.h>

#include "app/AppOptions.h"

using tw::app::ParseAppOptions;

TEST(AppOptions, ReadsEveryOption) {
  auto r = ParseAppOptions(
      "tusk-warden", {"--data-dir", "/tmp/d", "--size", "1024x768", "--fullscreen", "--lang", "fr",
                      "--country", "US", "--offline", "--address", "192.0.2.7"});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->dataDir, "/tmp/d");
  EXPECT_EQ(r.options->width, 1024);
  EXPECT_EQ(r.options->height, 768);
  EXPECT_TRUE(r.options->fullscreen);
  EXPECT_EQ(r.options->language, "fr");
  EXPECT_EQ(r.options->country, "US");
  EXPECT_TRUE(r.options->offline);
  EXPECT_EQ(r.options->address, "192.0.2.7");
}

TEST(AppOptions, BadOptionsPrintUsageAndExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--size", "12x"},
      {"--size", "0x0"},
      {"--size", "99999999x1"},
      {"--lang", "f;rm -rf"},
      {"--country", "USA"},
      {"--address", "nope"},
      {"--services", "/no/such/file"},
      {"stray"},
  };
  for (const auto& args : bad) {
    auto r = ParseAppOptions("tusk-warden", args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.message.find("Usage"), std::string::npos) << r.message;
  }
  auto help = ParseAppOptions("tusk-warden", {"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
}
