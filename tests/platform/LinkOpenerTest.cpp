/*
 * Tests which links may be opened and how an accepted one reaches the opener program. A small
 * shell script stands in for that program and records its arguments, which the test reads back
 * once the script has ended.
 */
#include "platform/desktop/SpawnLinkOpener.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/TempFolder.h"

namespace tw::platform::desktop {
namespace {

TEST(LinkOpener, OnlyWebAndStoreLinksAreOpened) {
  // Keys are std::string because one link holds a NUL: its length of 25 is the 24 characters up to
  // the last slash plus that NUL.
  const std::pair<std::string, bool> table[] = {
      {"http://127.0.0.1:8080/page", true},
      {"https://example.invalid/a?b=c&d=e#f", true},
      {"HTTPS://example.invalid/", true},
      {"market://details?id=net.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.invalid", false},
      {"", false},
      {"https:", false},
      {"example.invalid/page", false},
      {"https://example.invalid/\n--help", false},
      {"https://example.invalid/\x1b[0m", false},
      {"https://example.invalid/ page", false},
      {std::string("https://example.invalid/\0x", 25), false},
      {"https://example.invalid/\x7f", false},
  };
  for (const auto& [link, allowed] : table)
    EXPECT_EQ(CheckOpenableLink(link).ok(), allowed) << link;
}

TEST(LinkOpener, HandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
  testing::TempFolder folder;
  const auto record = folder / "argv";
  const auto script = folder / "opener";
  // Each argument is written in its own brackets, so a link split in two would show up as two
  // pairs.
  folder.Write("opener", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" +
                             record.string() + "\"\n");
  ::chmod(script.c_str(), 0755);

  SpawnLinkOpener opener(script.string());
  // Shell syntax in a link must reach the opener untouched and run nothing.
  const std::string link =
      "https://example.invalid/?q=$(touch${IFS}" + (folder / "ran").string() + ")&x=`id`;y|z";
  ASSERT_TRUE(opener.Open(link).ok());
  // Waiting comes before reading the record, which the script may still be writing. The one 0 is
  // its exit status.
  EXPECT_EQ(opener.WaitForOpeners(), std::vector<int>{0});
  EXPECT_EQ(testing::TempFolder::Read(record), "[" + link + "]");
  EXPECT_FALSE(std::filesystem::exists(folder / "ran"));

  ScopedLogSink quiet([](LogLevel, std::string_view, std::string_view) {});
  EXPECT_FALSE(opener.Open("file:///etc/passwd").ok());
  // Also shows that the opener waited for above is not reported again.
  EXPECT_TRUE(opener.WaitForOpeners().empty());  // a refused link starts nothing

  SpawnLinkOpener missing((folder / "no-such-opener").string());
  // A program that cannot be started fails in Open itself, with its name in the error.
  const Status failed = missing.Open("https://example.invalid/");
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.error().find("no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace tw::platform::desktop
