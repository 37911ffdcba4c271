/*
 * Follows text from markup to pixels: parsing into styled runs, cleaning of invalid UTF-8, line
 * layout with wrapping, alignment, shrinking and ellipsis, and finally the glyphs drawn for
 * scripts beyond the UI typeface. The parser tests compare exact runs. The layout tests rebuild
 * strings from the pieces of each line and measure them against the box, with half a unit of slack
 * for rounding. The font tests compare drawn textures and measured widths with each other, so they
 * need no stored pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace tw::engine;
using tw::test::UiFixture;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kOrange{255, 165, 0, 255};

// Drops the styles and keeps the text, for checks where just the characters matter.
std::string Joined(const std::vector<TextRun>& runs) {
  std::string all;
  for (auto& r : runs) all += r.text;
  return all;
}

// A tag that cannot be read stays in the text and does not split the run, so "a < b and c<d" is a
// single run. An unclosed tag applies to the end, and a closing tag that does not match the open
// one is shown in the current style. Of the entities used here, &lt; and &amp; are decoded while
// &gt; stays as written. Eight hex digits carry alpha last: 80 is 128. Empty markup gives no runs
// at all, not one empty run.
TEST(RichText, TagsBecomeRunsAndMalformedMarkupShowsAsWritten) {
  struct Case {
    std::string markup;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain"}}},
      {"a<color=#ff0000>b</color>c", {{"a"}, {"b", kRed}, {"c"}}},
      {"<color=orange>o</color>", {{"o", kOrange}}},
      {"<color=#ff000080>half</color>", {{"half", Color{255, 0, 0, 128}}}},
      {"<size=30>big</size> small", {{"big", {}, 1, 30.f}, {" small"}}},
      {"<b>bold</b>", {{"bold", {}, 1, {}, true}}},
      {"<color=red><size=12>both</size></color>", {{"both", kRed, 1, 12.f}}},
      {"1 &lt; 2 &amp; 3 &gt; 0", {{"1 < 2 & 3 &gt; 0"}}},
      {"<color=red>unclosed", {{"unclosed", kRed}}},
      {"<color=#zz>x", {{"<color=#zz>x"}}},
      {"<color=nosuch>x", {{"<color=nosuch>x"}}},
      {"</color>x", {{"</color>x"}}},
      {"<size=abc>x</size>", {{"<size=abc>x</size>"}}},
      {"<size=0>x", {{"<size=0>x"}}},
      {"a < b and c<d", {{"a < b and c<d"}}},
      {"<color=red>x</size>y", {{"x</size>y", kRed}}},
      {"<", {{"<"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(richtext::Parse(c.markup), c.runs) << c.markup;
}

TEST(RichText, EscapedOutsideTextShowsLiterally) {
  // The last string already looks escaped. Unless the ampersand itself is escaped, it would come
  // back as "a&b".
  for (std::string outside : {"<color=red>Bob</color>", "R&D &lt; <b>", "<size=99>", "a&amp;b"}) {
    auto runs = richtext::Parse(richtext::Escape(outside));
    // Stops here on any other count, since the first run is read next. A default-styled run equal
    // to the input means that no tag took effect.
    ASSERT_EQ(runs.size(), 1u) << outside;
    EXPECT_EQ(runs[0], TextRun{outside}) << outside;
  }
}

TEST(RichText, InvalidUtf8IsReplacedNeverPassedOn) {
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string replacement = "\xEF\xBF\xBD";
  // Every rejected byte gets a replacement of its own: the cut-off sequence E2 82 yields two, and
  // F4 90 80 80, which would lie above U+10FFFF, yields four. The control character 07 is removed
  // without one.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ok \xC3\xA9", "ok \xC3\xA9"},
      {"\xFF", replacement},
      {"a\xC3", "a" + replacement},
      {"\xE2\x82", replacement + replacement},
      {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
      {"\xC0\xAF", replacement + replacement},                    // overlong '/'
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"bell\x07", "bell"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(richtext::SanitizeUtf8(c.in), c.out) << c.in;
    std::string clean = richtext::SanitizeUtf8(c.in);
    // Cleaned text must survive decoding and encoding unchanged, which it would not if a malformed
    // sequence were left in it.
    EXPECT_EQ(richtext::EncodeUtf8(richtext::DecodeUtf8(clean)), clean);
  }
  // Parse is given the raw byte here, so it has to clean its input itself.
  EXPECT_EQ(Joined(richtext::Parse("<color=red>\xFF</color>")), replacement);
}

class TextLayout : public UiFixture {
 protected:
  // Adds a new 20-point label to the canvas on each call and lays it out at once, because the line
  // helper reads the world rectangle. The box has its top left corner at 0, 0.
  Text& Label(std::string_view text, float w, float h) {
    Object& o = Box(*canvas, "Label", 0, 0, w, h, false);
    auto& t = o.Add<Text>();
    t.SetFontSize(20);
    t.SetText(text);
    Layout();
    return t;
  }
  // Lays the text out anew from the label's current settings, so a test can change wrap, alignment
  // or text and call this again. A changed box size would need a canvas layout first.
  static std::vector<Text::Line> Lines(const Text& t) {
    const Rect& r = t.object().rect().world;
    return t.Layout(r.w, r.h, t.object().rect().unitScale);
  }
  static std::string LineText(const Text::Line& line) {
    std::string s;
    for (auto& p : line.pieces) s += p.text;
    return s;
  }
};

TEST_F(TextLayout, WrapsAtWordsWithinTheWidthAndKeepsEveryWord) {
  ASSERT_TRUE(font::Available()) << "the UI typeface is missing";
  const std::string text = "The quick brown fox jumps over the lazy dog again and again";
  Text& t = Label(text, 200, 300);
  auto lines = Lines(t);
  ASSERT_GT(lines.size(), 2u);
  std::string rebuilt;
  for (auto& line : lines) {
    EXPECT_LE(line.width, 200.5f) << LineText(line);
    // The space at which a line breaks belongs to neither line.
    EXPECT_NE(LineText(line).front(), ' ');
    EXPECT_NE(LineText(line).back(), ' ');
    // Putting one space back at each break must restore the sentence exactly, which shows that no
    // word was lost, doubled or split.
    rebuilt += (rebuilt.empty() ? "" : " ") + LineText(line);
  }
  EXPECT_EQ(rebuilt, text);

  t.SetWrap(false);
  EXPECT_EQ(Lines(t).size(), 1u);
  // Wrapping is still off, so these four lines come from the line breaks alone.
  t.SetText("one\ntwo\n\nfour");
  EXPECT_EQ(Lines(t).size(), 4u) << "explicit line breaks, an empty line included";
}

TEST_F(TextLayout, WordLongerThanTheLineBreaksInsideIt) {
  Text& t = Label("supercalifragilisticexpialidocious", 80, 300);
  auto lines = Lines(t);
  ASSERT_GT(lines.size(), 1u);
  std::string rebuilt;
  for (auto& line : lines) {
    EXPECT_LE(line.width, 80.5f);
    // Joined without a separator: a break inside a word drops nothing and adds no hyphen.
    rebuilt += LineText(line);
  }
  EXPECT_EQ(rebuilt, "supercalifragilisticexpialidocious");
}

TEST_F(TextLayout, NineAlignmentsPlaceTheBlock) {
  Text& t = Label("Hi", 300, 200);
  // Measured once up front, as alignment moves the line but does not resize it.
  float lw = Lines(t)[0].width, lh = Lines(t)[0].height;
  for (int a = 0; a < 9; ++a) {
    t.SetAlignment(static_cast<TextAnchor>(a));
    Vec2 at = Lines(t)[0].pieces[0].offset;
    // Relies on the anchors being numbered row by row from the top left. Anchor 5 is column 2, row
    // 1, so the text touches the right edge and is centred vertically: x = 300 - lw, y = (200 -
    // lh) / 2.
    const int column = a % 3, row = a / 3;
    float fx = static_cast<float>(column) * 0.5f, fy = static_cast<float>(row) * 0.5f;
    EXPECT_NEAR(at.x, (300 - lw) * fx, 1) << "anchor " << a;
    // The two ascents take out the piece's drop within its line, which leaves the top of the whole
    // block to compare.
    EXPECT_NEAR(at.y - Lines(t)[0].ascent + font::Ascent(20, FontWeight::Regular), (200 - lh) * fy,
                1)
        << "anchor " << a;
  }
}

TEST_F(TextLayout, ShrinkToFitPicksTheLargestSizeThatFits) {
  Text& t = Label("A long sentence that cannot fit at a large size", 160, 50);
  t.SetBestFit(true, 8, 40);
  float used = 0;
  // The size chosen comes back through the last argument. It must lie strictly below the maximum,
  // or the text would not have been shrunk at all.
  auto lines = t.Layout(160, 50, 1, &used);
  EXPECT_GE(used, 8);
  EXPECT_LT(used, 40);
  float total = 0;
  for (auto& l : lines) {
    total += l.height;
    EXPECT_LE(l.width, 160.5f);
  }
  EXPECT_LE(total, 50.5f);
  // One step larger would not fit.
  Text& bigger = Label("A long sentence that cannot fit at a large size", 160, 50);
  // This label has no best fit, so it keeps the size it is given. Wrapping changes with the size,
  // so the height is summed from a new layout instead of being scaled up.
  bigger.SetFontSize(used + 1.5f);
  float h = 0;
  for (auto& l : bigger.Layout(160, 50, 1)) h += l.height;
  EXPECT_GT(h, 50);

  t.SetText("Hi");
  (void)t.Layout(160, 50, 1, &used);
  EXPECT_FLOAT_EQ(used, 40) << "short text takes the maximum size";
}

TEST_F(TextLayout, HostileTextLaysOutAndDraws) {
  const char* hostile[] = {"\xFF\xFE\xFD",
                           "<color=#12345",
                           "<<<>>>",
                           "<size=400>huge</size>",
                           "&",
                           "&lt",
                           "\xE2\x80",
                           "<b><b><b>deep</b>",
                           "\n\n\n",
                           "   ",
                           "<color=red></color>"};
  Text& t = Label("", 120, 60);
  t.SetBestFit(true, 6, 30);
  // Each string goes in once as markup and once as plain text, covering broken bytes, unfinished
  // tags and entities, an oversized font, bare line breaks and text that is empty once its tags
  // are gone. The lines themselves are not compared; the test passes when every layout returns.
  for (const char* s : hostile) {
    t.SetText(s);
    (void)Lines(t);
    t.SetPlainText(s);
    (void)Lines(t);
  }
  SUCCEED();
}

TEST_F(TextLayout, OutsideTextLongerThanItsCellEndsInAnEllipsis) {
  const std::string ellipsis = "\u2026";
  // The texts are meant to be too wide even at the smallest size, 12, so shrinking alone cannot
  // save them. They include right-to-left text, Chinese without spaces to break at, and emoji that
  // take four UTF-8 bytes each.
  struct Case {
    std::string text;
    float width;
  } cases[] = {
      {std::string(64, 'W'), 220},
      {"987654321", 60},
      {"Jean-Baptiste Emmanuel Zorg of the Very Long Clan", 200},
      {"\u0645\u062D\u0645\u062F \u0628\u0646 \u0639\u0628\u062F\u0627\u0644\u0644\u0647 "
       "\u0627\u0644\u0639\u062B\u0645\u0627\u0646\u064A",
       90},
      {"\u738B\u5C0F\u660E\u7684\u8D85\u7EA7\u957F\u540D\u5B57\u738B\u5C0F\u660E", 90},
      {"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606", 60},
  };
  for (const Case& c : cases) {
    Text& t = Label(c.text, c.width, 30);
    t.SetWrap(false);
    t.SetBestFit(true, 12, 20);
    t.SetEllipsis(true);
    auto lines = Lines(t);
    ASSERT_EQ(lines.size(), 1u) << c.text;
    const std::string shown = LineText(lines[0]);
    EXPECT_LE(lines[0].width, c.width + 0.5f) << shown;
    // Must stop the test on failure: with a shorter string the subtraction below would wrap around
    // and substr would throw.
    ASSERT_GT(shown.size(), ellipsis.size()) << "something of the text stays: " << c.text;
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    // The comparison is on stored order, so for Arabic too it is the beginning of the name that
    // has to remain.
    EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "a prefix of the text: " << shown;
  }
  Text& fits = Label("Ann", 200, 30);
  fits.SetWrap(false);
  fits.SetEllipsis(true);
  EXPECT_EQ(LineText(Lines(fits)[0]), "Ann") << "text that fits is left whole";
}

// How far apart two line pictures are: the sum of their alpha differences over the narrower.
long AlphaDistance(Texture& a, Texture& b, int width) {
  // Pixels are packed into 32 bits with alpha in the top byte, hence the shift by 24. The values
  // are made signed before subtracting, as an unsigned difference would wrap below zero.
  auto pa = a.ReadRgba(), pb = b.ReadRgba();
  long d = 0;
  // Compares the leftmost columns of the rows that both have. Each texture is indexed with its own
  // width as the stride, and the width passed in must not exceed either.
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < width; ++x)
      d += std::labs(long(pa[size_t(y * a.width() + x)] >> 24) -
                     long(pb[size_t(y * b.width() + x)] >> 24));
  return d;
}

TEST(FontFallback, ScriptsTheUiFaceLacksAreDrawnAsTheirOwnGlyphs) {
  ASSERT_TRUE(font::Available());
  // Characters that no face has are all drawn as the same box; real glyphs differ.
  struct Case {
    const char* script;
    std::string first, second;
  } cases[] = {
      {"Arabic", "\u0645", "\u0639"},        {"Hebrew", "\u05D0", "\u05E9"},
      {"Chinese", "\u738B", "\u660E"},       {"Japanese", "\u3055", "\u30AB"},
      {"emoji", "\U0001F600", "\U0001F680"},
  };
  for (const Case& c : cases) {
    auto a = font::Line(c.first, 32, FontWeight::Regular);
    auto b = font::Line(c.second, 32, FontWeight::Regular);
    ASSERT_TRUE(a && b) << c.script;
    // Different sizes already prove different glyphs, so the pixels matter just when both match.
    const bool sameSize = a->width() == b->width() && a->height() == b->height();
    EXPECT_FALSE(sameSize && a->ReadRgba() == b->ReadRgba()) << c.script << " drawn as boxes";
    EXPECT_GT(font::Measure(c.first + c.second, 32, FontWeight::Bold).x, 0) << c.script;
  }
}

TEST(FontFallback, RightToLeftTextIsShapedAndReadsFromTheRight) {
  // Hebrew alef then bet, in reading order: bet is drawn on the left.
  const std::string alef = "\u05D0", bet = "\u05D1";
  auto both = font::Line(alef + bet, 40, FontWeight::Regular);
  auto a = font::Line(alef, 40, FontWeight::Regular), b = font::Line(bet, 40, FontWeight::Regular);
  ASSERT_TRUE(both && a && b);
  // The pair's left edge is held against each letter drawn alone. Had the letters been laid out
  // left to right, alef would be the closer match and the check would fail.
  const int w = std::min(a->width(), b->width());
  EXPECT_LT(AlphaDistance(*both, *b, w), AlphaDistance(*both, *a, w));

  // Arabic letters join: a word is narrower than its letters drawn one by one.
  const std::string letters[] = {"\u0633", "\u0644", "\u0645"};
  float apart = 0;
  for (const auto& l : letters) apart += font::Measure(l, 40, FontWeight::Regular).x;
  // Measured as one string the letters can take their joined forms; the sum above has each in its
  // isolated form.
  EXPECT_LT(font::Measure(letters[0] + letters[1] + letters[2], 40, FontWeight::Regular).x, apart);
}

}  // namespace
