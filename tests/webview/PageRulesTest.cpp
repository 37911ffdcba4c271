// What the browser opens and what it parses, without a network.
#include <gtest/gtest.h>

#include "platform/desktop/webview/PageRules.h"

namespace {

using namespace tw::platform::desktop::webview;

// The second column decides what the first may be. With "" the app may open a file anywhere under
// root; a page in /data/tw/Pages may open files in that folder and below it, but not
// /data/tw/settings.json; a web page may open no file at all.
TEST(PageRules, AddressesFollowWhoAsks) {
  const std::filesystem::path root = "/data/tw";
  struct Case {
    const char* url;
    const char* from;  // "" for the app itself
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.invalid/a.html", "", true},
      {"HTTPS://example.invalid/", "file:///data/tw/Pages/a.html", true},
      {"http://example.invalid/", "https://example.invalid/", true},  // the client refuses it
      {"file:///data/tw/Pages/a.html", "", true},
      {"file://localhost/data/tw/Pages/a%20b.html", "", true},
      {"file:/data/tw/Pages/a.html", "", true},
      {"file:///data/tw/Pages/b.html", "file:///data/tw/Pages/a.html", true},
      {"file:///data/tw/Pages/sub/c.html", "file:///data/tw/Pages/a.html", true},
      {"file:///data/tw/settings.json", "file:///data/tw/Pages/a.html", false},
      {"file:///data/tw/Pages/../settings.json", "", true},  // still the data folder
      {"file:///data/tw/../../etc/passwd", "", false},
      {"file:///data/tw/Pages/..%2F..%2Fsettings.json", "", false},
      {"file:///etc/passwd", "", false},
      {"file:///data/tw/Pages/a.html", "https://example.invalid/", false},
      {"file://otherhost/data/tw/a.html", "", false},
      {"javascript:alert(1)", "", false},
      {"data:text/html,<p>x</p>", "https://example.invalid/", false},
      {"ftp://example.invalid/", "", false},
      {"about:blank", "", false},
  };
  // All rows share this one check, so the streamed pair is what names the row that failed.
  for (const auto& c : cases)
    EXPECT_EQ(CheckAddress(c.url, c.from, root).ok(), c.allowed) << c.url << " from " << c.from;
  // The address is split and decoded: %20 becomes a space in the path, and "top" is kept apart, so
  // the path names a real file.
  auto file = CheckAddress("file:///data/tw/Pages/a%20b.html#top", "", root);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->file, "/data/tw/Pages/a b.html");
  EXPECT_EQ(file->fragment, "top");
}

TEST(PageRules, RelativeAddressesResolveAgainstThePage) {
  EXPECT_EQ(ResolveAddress("https://h.invalid/web/a.html", "contact.html"),
            "https://h.invalid/web/contact.html");
  // Outer spaces are trimmed, and the leading slash replaces the whole path /web/a.html while the
  // query stays.
  EXPECT_EQ(ResolveAddress("https://h.invalid/web/a.html", " /x?y=1 "), "https://h.invalid/x?y=1");
  EXPECT_EQ(ResolveAddress("https://h.invalid/web/a.html", "https://o.invalid/"),
            "https://o.invalid/");
  // Resolving grants nothing by itself. The result still has to pass CheckAddress with the same
  // page as the one that asks.
  const auto near = ResolveAddress("file:///data/tw/Pages/a.html", "b.html");
  EXPECT_TRUE(CheckAddress(near, "file:///data/tw/Pages/a.html", "/data/tw").ok()) << near;
}

// The expected number is the deepest point reached. In the first row html, body, div and p make 4,
// and text adds nothing. In the last row </div> also ends the open span, so the second div starts
// again at 1 and the answer stays 2.
TEST(PageRules, NestingIsCountedAsTheParserBuildsIt) {
  struct Case {
    std::string html;
    int depth;
  };
  const Case cases[] = {
      {"<html><body><div><p>a</p></div></body></html>", 4},
      {"<ul><li>a<li>b<li>c</ul>", 2},         // each item closes the last
      {"<p>a<p>b<p>c", 1},                     // so does each paragraph
      {"<div><br><img src=x><hr/></div>", 1},  // empty elements do not nest
      {"<script>if (a<b) { '<div><div>' }</script><i>x</i>", 1},
      {"<!-- <div><div><div> --><b>x</b>", 1},
      {"<div><span></div></span><div></div>", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(NestingDepth(c.html), c.depth) << c.html;
}

TEST(PageRules, BodiesThatAreNoPageAreRefusedBeforeLayout) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  std::string list = "<ul>";
  // Ten thousand unclosed items nest only 2 deep, so this passes where the divs fail: the limit is
  // on depth, not on the number of tags.
  for (int i = 0; i < 10000; ++i) list += "<li>item";
  // Laying such a page out would take minutes, past the test's time limit; it is refused first.
  EXPECT_FALSE(PageMarkup(deep).ok());
  EXPECT_TRUE(PageMarkup(list).ok());
  // The length is given because the zero bytes would otherwise end the string after "GIF89a".
  EXPECT_FALSE(PageMarkup(std::string("GIF89a\0\0\x01", 9)).ok());

  auto text = PageMarkup("{\"a\": \"<b>\"}");
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "<html><body><pre>{\"a\": \"&lt;b&gt;\"}</pre></body></html>");
  // Weights 600 and 700 become the word bold, with or without a space before the number. 6000
  // merely begins with 600 and must stay whole.
  auto weights = PageMarkup(
      "<style>dt { font-weight: 600; } b{font-weight:700}</style>"
      "<p style=\"font-weight:6000\">");
  ASSERT_TRUE(weights.ok());
  EXPECT_EQ(*weights,
            "<style>dt { font-weight: bold; } b{font-weight:bold}</style>"
            "<p style=\"font-weight:6000\">");
  auto broken = PageMarkup("<p>caf\xE9</p>");  // Latin-1, not UTF-8
  ASSERT_TRUE(broken.ok());
  // The single bad byte turns into U+FFFD, three bytes in UTF-8, and the closing tag right after
  // it survives.
  EXPECT_EQ(*broken, "<p>caf\xEF\xBF\xBD</p>");
}

TEST(PageRules, PicturesThatClaimHugeSizesAreRefused) {
  // Builds only the first 24 bytes of a PNG: signature, chunk length and name, then width and
  // height with the high byte first, so 640 is 00 00 02 80. With no pixels present, the answer can
  // come from the header alone.
  auto png = [](uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (uint32_t v : {w, h})
      for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>(v >> s & 0xFF));
    return b;
  };
  // The FF E0 segment has to be stepped over by its length to reach the frame header at FF C0,
  // where height (30 00) comes before width (00 10).
  const std::string jpeg(
      "\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x30\x00\x00\x10"
      "\x03\x01\x22\x00",
      21);  // 16 wide, 12288 high
  struct Case {
    std::string bytes;
    bool ok;
  };
  // 100000 by 10 is far fewer pixels than 8192 by 8192 and is still refused, so each side counts
  // by itself. In the second svg, stroke-width must not be read as the width.
  const Case cases[] = {
      {png(640, 480), true},
      {png(8192, 8192), true},
      {png(100000, 10), false},
      {std::string("GIF89a\x10\x00\x10\x00", 10), true},
      {std::string("GIF89a\xFF\xFF\x10\x00", 10), false},
      {jpeg, false},
      {"<svg width=\"20\" height=\"10\"></svg>", true},
      {"<?xml?><svg xmlns=\"x\" stroke-width=\"1\" width='90000' height='10'>", false},
      {"not a picture", true},
  };
  // Bytes of no known picture kind pass, as this check refuses only sizes it can read.
  for (const auto& c : cases) EXPECT_EQ(CheckPictureSize(c.bytes).ok(), c.ok) << c.bytes;
}

}  // namespace
