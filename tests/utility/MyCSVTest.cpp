#include "utility/MyCSV.h"

#include <gtest/gtest.h>

namespace {

using Utility::MyCSV;
using Row = MyCSV::Row;

Row Cells(std::string_view line) { return MyCSV::DeserializeByCell(line, ',', '"', "\\n"); }

TEST(MyCSV, CellsFollowTheQuotingRules) {
  struct Case {
    const char* line;
    Row cells;
  } cases[] = {
      {R"(a,"b,c",d)", {"a", "b,c", "d"}},  // a quoted delimiter stays in the cell
      {R"(a,b"c"d)", {"a", "bcd"}},         // quotes inside a cell only group
      {R"("say ""hi""")", {"say hi"}},      // doubled quotes give no quote
      {R"(one\ntwo)", {"one\ntwo"}},        // the token becomes a line break
      {"", {""}},                           // an empty line is one empty cell
      {"a,", {"a", ""}},                    // a trailing delimiter ends with an empty cell
      {" a , b ", {" a ", " b "}},          // blanks are kept
  };
  for (const auto& c : cases) EXPECT_EQ(Cells(c.line), c.cells) << c.line;
}

TEST(MyCSV, RowsSplitAtEveryKindOfLineBreak) {
  auto rows = MyCSV::DeserializeByRow("h1,h2\r\na,b\rc,d\ne,f\n", false, ',', '"', "\\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], (Row{"e", "f"}));
  EXPECT_EQ(MyCSV::DeserializeByRow("h\nx", true, ',', '"', "\\n"), (std::vector<Row>{{"x"}}));
  EXPECT_TRUE(MyCSV::DeserializeByRow("", false, ',', '"', "\\n").empty());
  EXPECT_EQ(MyCSV::DeserializeByRow("\n", false, ',', '"', "\\n"), (std::vector<Row>{{""}}));
}

TEST(MyCSV, NamedRowsKeepTheFirstPlaceAndTheLastValue) {
  auto table =
      MyCSV::DeserializeByRowAndRowName("KEY,English\nk,1\nj,2\nk,3\n\n", false, ',', '"', "\\n");
  EXPECT_EQ(table.keys, (std::vector<std::string>{"KEY", "k", "j", ""}));
  EXPECT_EQ(*table.Find("k"), Row{"3"});
  EXPECT_EQ(*table.Find("KEY"), Row{"English"});  // the header is a row too
  EXPECT_TRUE(table.Find("")->empty());
  EXPECT_EQ(table.Find("missing"), nullptr);
}

}  // namespace
