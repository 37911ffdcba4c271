/*
 * Checks a mixed set of helpers: text macros, clean-ups, parsing and joining of numbers, file
 * digests and object searches. They report failure in different ways. The parsers return either
 * the values or an error, the digests an empty optional, and the object searches a null pointer or
 * an empty list.
 */
#include "utility/MyUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "support/SteppedRuntime.h"

namespace {

using Utility::MyUtilities;

TEST(MyUtilities, MacrosExpandIncludingNestedAndMissingOnes) {
  // A macro with an empty value is still a known one and simply vanishes, while an unknown name
  // leaves a visible mark such as [x_missing].
  MyUtilities::MacroTable table{
      {"name", "Ann"}, {"age", "25"}, {"empty", ""}, {"nest", "<{name}>"}, {"self", "{self}"}};
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"My name is {name}, age {age}", "My name is Ann, age 25"},
      {"{empty}{name}", "Ann"},
      {"{x} here", "[x_missing] here"},
      {"see {nest} now", "see <Ann> now"},
      // A macro at the very end is replaced once more and its value is not scanned again.
      {"see {nest}", "see <{name}>"},
      {"ends with {age}", "ends with 25"},
      {"open {name", "open {name"},
      {"{self} and {name}", "{self} and Ann"},  // a macro that yields itself stays
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilities::ReplaceTextMacros(c.input, table, '{', '}'), c.output) << c.input;
}

TEST(MyUtilities, MacroChainsThatGrowWithoutEndAreCutOff) {
  // The value contains its own macro, so a full expansion would never end. The checks ask only
  // that an unexpanded {a} is left and that the text stays under 2097152 characters.
  MyUtilities::MacroTable table{{"a", "x{a}"}};
  std::string out = MyUtilities::ReplaceTextMacros("{a}", table, '{', '}');
  EXPECT_NE(out.find("{a}"), std::string::npos);
  EXPECT_LT(out.size(), size_t{1} << 21);
}

TEST(MyUtilities, TextCleanUps) {
  // A single quote is both the first and the last character, so stripping needs at least two
  // characters.
  EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\""), "\"");
  EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"\""), "");
  EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"a b\""), "a b");
  EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"a"), "\"a");
  EXPECT_EQ(MyUtilities::NormalizeWhitespaces("a \t b"), "a b");
  // Only a run of two or more blanks becomes one space; a lone tab stays a tab.
  EXPECT_EQ(MyUtilities::NormalizeWhitespaces("a\tb"), "a\tb");
  // Runs at the ends shrink to one space but are not trimmed away.
  EXPECT_EQ(MyUtilities::NormalizeWhitespaces("  lead\n\ntrail  "), " lead trail ");
  std::string word;
  MyUtilities::ConvertStringToStream("héllo there") >> word;
  // The accented letter takes more than one byte in UTF-8 and must come through whole; the read
  // stops at the space.
  EXPECT_EQ(word, "héllo");
}

TEST(MyUtilities, SeparatedNumbersParseWholeOrFailNamingThePiece) {
  auto ints = MyUtilities::ConvertStringToArrayInt("1,-2,+3", ',');
  ASSERT_TRUE(ints.ok()) << ints.error();
  EXPECT_EQ(*ints, (std::vector<int32_t>{1, -2, 3}));
  // An empty piece is an error and does not count as zero.
  auto empty = MyUtilities::ConvertStringToArrayInt("1,,2", ',');
  EXPECT_FALSE(empty.ok());
  // The range is that of the target type: 255 fits in a byte, 256 does not, and one bad piece
  // fails the whole list.
  EXPECT_FALSE(MyUtilities::ConvertStringToArrayByte("255,256", ',').ok());
  EXPECT_FALSE(MyUtilities::ConvertStringToArrayUInt("-1", ',').ok());
  EXPECT_FALSE(MyUtilities::ConvertStringToArraySByte("12x", ',').ok());
  EXPECT_EQ(*MyUtilities::ConvertStringToArraySByte("-128;127", ';'),
            (std::vector<int8_t>{-128, 127}));
  auto floats = MyUtilities::ConvertStringToArrayFloat("1.5|-0.25", '|');
  ASSERT_TRUE(floats.ok());
  EXPECT_EQ(*floats, (std::vector<float>{1.5f, -0.25f}));
  // The first separator stands between points and the second between the numbers of a point. Extra
  // numbers are ignored, so the 7 is dropped, while too few are an error.
  auto points = MyUtilities::ConvertStringToArrayVector3("1,2,3;4,5,6,7", ';', ',');
  ASSERT_TRUE(points.ok()) << points.error();
  EXPECT_EQ((*points)[1], (Utility::Vector3{4, 5, 6}));
  EXPECT_FALSE(MyUtilities::ConvertStringToVector2("1", ',').ok());
  EXPECT_EQ(MyUtilities::ConvertStringToVector2("1,2,9", ',')->y, 2);
}

TEST(MyUtilities, NumbersJoinWithoutOuterSeparators) {
  EXPECT_EQ(MyUtilities::ConvertArrayIntToString({1, -2, 30}, ','), "1,-2,30");
  EXPECT_EQ(MyUtilities::ConvertArrayIntToString({}, ','), "");
  // Floats are written briefly: 1.0 loses its fraction, and 1234567.8 is rounded to seven digits.
  EXPECT_EQ(MyUtilities::ConvertArrayFloatToString({1.0f, 0.1f, 1234567.8f}, ';'), "1;0.1;1234568");
  EXPECT_EQ(MyUtilities::ConvertListObjectToArrayString(std::vector<int>{4, 5}),
            (std::vector<std::string>{"4", "5"}));
}

TEST(MyUtilities, SwapExchangesAndKeepsAValueSwappedWithItself) {
  int a = 3, b = -7;
  MyUtilities::Swap(a, b);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(b, 3);
  // Both references name the same variable here; a swap done with sums or exclusive-or would turn
  // it into 0.
  MyUtilities::Swap(a, a);
  EXPECT_EQ(a, -7);
}

TEST(MyUtilities, DigestsOfAFileAndOfNoFile) {
  auto path = std::filesystem::temp_directory_path() / "tw_digest_empty";
  // Opening and closing the stream leaves an empty file, whose MD5 and SHA-1 digests are
  // well-known values.
  std::ofstream(path).close();
  EXPECT_EQ(MyUtilities::HashMD5Hex(path.string()), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(MyUtilities::HashMD5(path.string()), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
  EXPECT_EQ(MyUtilities::HashSHA1Hex(path.string()), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  // 20 bytes give 40 hex digits and 19 dashes, 59 characters in all.
  EXPECT_EQ(MyUtilities::HashSHA1(path.string())->size(), 59u);
  std::filesystem::remove(path);
  // A file that cannot be opened gives no digest, which keeps it apart from an empty file.
  EXPECT_EQ(MyUtilities::HashMD5Hex(path.string()), std::nullopt);
}

TEST(MyUtilities, ObjectSearchesByExactName) {
  tw::test::SteppedRuntime runtime;
  runtime->scenes().Register("S", [](tw::engine::Scene& scene) {
    auto& root = scene.CreateRoot("Root");
    auto& a = root.AddChild("A");
    a.AddChild("Deep");
    root.AddChild("B").SetActive(false);
    scene.CreateRoot("Canvas");
  });
  ASSERT_TRUE(runtime->scenes().LoadScene("S"));
  auto* root = MyUtilities::FindRootObject("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(MyUtilities::FindRootObject("root"), nullptr);
  // Deep is a grandchild of Root: this search looks at direct children only, while FindObject goes
  // all the way down.
  EXPECT_EQ(MyUtilities::FindChildObject(root, "Deep"), nullptr);
  EXPECT_EQ(MyUtilities::FindObject(root, "Deep")->name(), "Deep");
  // Root has two children, but B is inactive, so only A is counted.
  EXPECT_EQ(MyUtilities::FindActiveChildObjects(root).size(), 1u);
  EXPECT_TRUE(MyUtilities::FindActiveChildObjects(nullptr).empty());
  EXPECT_EQ(MyUtilities::FindObject(nullptr, "A"), nullptr);
}

}  // namespace
