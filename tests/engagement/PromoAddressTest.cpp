/*
 * Pins down two parts of promo parsing: which addresses are accepted, and how typed values are
 * read from a JSON object. The address check is held against hand-picked cases, then against a
 * regular expression on generated input, then against one very long input that rules out a slow
 * matcher. The readers all work on one small document whose entries each show a different rule.
 * Nothing is shared between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "engagement/ZylPromoDataParser.h"

namespace tw {
namespace {

TEST(PromoAddress, AcceptsWhatTheAddressPatternAccepts) {
  struct Case {
    const char* address;
    bool accepted;
  };
  // The pattern's bare dot stands for nearly any character, which explains the odd rows. "host"
  // passes as "ho", "s", "t", while "ab" is too short for those three parts. Two separators in a
  // row fail, and a final slash needs exactly one more character, so "a.b/" fails and "a.b/?"
  // passes.
  const Case cases[] = {
      {"https://cdn.example.org/promo/gifs/orbit.gif", true},
      {"http://127.0.0.1:8443/CindralStandalone/Image/cpp/tw_orbit.gif", true},
      {"https://a.b/", false},
      {"https://a.b/?", true},
      {"https://host", true},
      {"https://ab", false},
      {"ftp://cdn.example.org/orbit.gif", false},
      {"https://cdn..example.org/orbit.gif", false},
      {"https://cdn.example.org/orbit gif", true},
      {"https://cdn.example.org//orbit.gif", false},
      {"https://cdn.example.org/orbit.gif\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptedPromoAddress(c.address), c.accepted) << c.address;
}

// The same answers as the pattern itself, on every short address over a small alphabet.
TEST(PromoAddress, AgreesWithTheRegularExpressionOnRandomAddresses) {
  // The class escape before "-" is spelt out, as this regex engine wants.
  const std::regex pattern(R"(^http(s)?://([\w\-]+.)+[\w\-]+(/[\w\- ./?%&=])?$)");
  // Line ends are included because the dot does not match them; "#" is matched by the dot but is
  // not allowed after the final slash.
  const std::string alphabet = "ab_-./?% &=:\n\r#";
  // The fixed seed gives the same addresses on every run, so a mismatch can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::string rest;
    // Between 0 and 8 characters, so the part after the scheme can also be empty.
    int length = static_cast<int>(random() % 9);
    for (int k = 0; k < length; ++k) rest += alphabet[random() % alphabet.size()];
    std::string address = (random() % 2 ? "https://" : "http://") + rest;
    EXPECT_EQ(IsAcceptedPromoAddress(address), std::regex_search(address, pattern))
        << "[" << address << "]";
  }
}

TEST(PromoAddress, AHostileAddressIsRefusedWithoutBacktracking) {
  std::string hostile = "https://";
  for (int i = 0; i < 200000; ++i) hostile += "a.";
  // Two separators in a row at the very end make the match fail only after all 400,000 characters
  // before them have been read.
  hostile += "!!";
  // A backtracking matcher would not come back from this address within the test's time limit.
  EXPECT_FALSE(IsAcceptedPromoAddress(hostile));
}

TEST(PromoReaders, PreferThePlatformKeyAndRefuseWhatIsNoInteger) {
  auto doc = nlohmann::ordered_json::parse(R"({
    "width": 100, "width-android": "240", "height": "12.5", "enabled": true,
    "count": "-7", "big": 3000000000, "name": "Plain", "name-android": null,
    "ads": ["x"], "obj": {}})");
  using P = ZylPromoDataParser;
  // The "-android" entry wins over the plain 100, and a number written as text is still read.
  EXPECT_EQ(P::GetPropertyAsInt(doc, "width", 0).value, 240);
  EXPECT_FALSE(P::GetPropertyAsInt(doc, "height", 0).readable);
  EXPECT_FALSE(P::GetPropertyAsBool(doc, "enabled", false).readable);
  EXPECT_EQ(P::GetPropertyAsInt(doc, "count", 0).value, -7);
  // 3000000000 is a whole number but lies above 2147483647, the largest 32-bit signed value, so it
  // is refused and not wrapped.
  EXPECT_FALSE(P::GetPropertyAsInt(doc, "big", 0).readable);
  PromoInt missing = P::GetPropertyAsInt(doc, "missing", 5);
  // An absent key is not an error: it reads as the given default, unlike a value that is present
  // but malformed.
  EXPECT_TRUE(missing.readable);
  EXPECT_EQ(missing.value, 5);
  // A null under the platform key does not hide the plain entry.
  EXPECT_EQ(P::GetPropertyAsString(doc, "name"), "Plain");
  EXPECT_NE(P::GetPropertyAsObjList(doc, "ads"), nullptr);
  EXPECT_EQ(P::GetPropertyAsObjList(doc, "obj"), nullptr);
  EXPECT_NE(P::GetPropertyAsDic(doc, "obj"), nullptr);
}

}  // namespace
}  // namespace tw
