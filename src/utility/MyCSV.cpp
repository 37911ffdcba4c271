/*
 * Turns table text into rows in two passes: SplitLines cuts the input into lines, then
 * DeserializeByCell cuts each line into cells. Lines are cut before quotes are looked at, so a
 * real line break ends the row even inside quotes, and a cell must carry the token instead.
 * AppendCell puts the breaks back once a cell is complete.
 */
#include "utility/MyCSV.h"

#include "utility/MyUtilities.h"

namespace Utility {

namespace {

void AppendCell(std::string& cell, std::string_view token, MyCSV::Row& out) {
  out.push_back(MyUtilities::ReplaceAll(cell, token, "\n"));
  cell.clear();
}

}  // namespace

// Null means no such key, while a line holding only a key gives an empty row. The pointer refers
// into the table and must not outlive it.
const MyCSV::Row* MyCSV::NamedRows::Find(const std::string& key) const {
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}

// The views point into input, so its text must outlive them. An empty line in the middle is kept:
// "a", two LFs and "b" give "a", "" and "b".
std::vector<std::string_view> MyCSV::SplitLines(std::string_view input) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] != '\n' && input[i] != '\r') continue;
    lines.push_back(input.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < input.size()) lines.push_back(input.substr(start));
  return lines;
}

MyCSV::Row MyCSV::DeserializeByCell(std::string_view input, char charComma, char charQuotationMarks,
                                    std::string_view charCarriageReturnInCell) {
  Row cells;
  std::string cell;
  bool quoting = false;
  for (char c : input) {
    if (c == charQuotationMarks) {
      // Each quote mark only flips the state, so a,"b,c" gives the cells a and b,c, and a doubled
      // mark vanishes.
      quoting = !quoting;
    } else if (c == charComma && !quoting) {
      AppendCell(cell, charCarriageReturnInCell, cells);
      quoting = false;
    } else {
      cell.push_back(c);
    }
  }
  // No comma follows the last cell, so it is added here. Even an empty line therefore yields one
  // empty cell, which lets DeserializeByRowAndRowName call front() unchecked.
  AppendCell(cell, charCarriageReturnInCell, cells);
  return cells;
}

std::vector<MyCSV::Row> MyCSV::DeserializeByRow(std::string_view input, bool isIgnoreFirstRow,
                                                char charComma, char charQuotationMarks,
                                                std::string_view charCarriageReturnInCell) {
  std::vector<Row> rows;
  auto lines = SplitLines(input);
  for (size_t i = isIgnoreFirstRow ? 1 : 0; i < lines.size(); ++i)
    rows.push_back(
        DeserializeByCell(lines[i], charComma, charQuotationMarks, charCarriageReturnInCell));
  return rows;
}

MyCSV::NamedRows MyCSV::DeserializeByRowAndRowName(std::string_view input, bool isIgnoreFirstRow,
                                                   char charComma, char charQuotationMarks,
                                                   std::string_view charCarriageReturnInCell) {
  NamedRows table;
  auto lines = SplitLines(input);
  for (size_t i = isIgnoreFirstRow ? 1 : 0; i < lines.size(); ++i) {
    Row cells =
        DeserializeByCell(lines[i], charComma, charQuotationMarks, charCarriageReturnInCell);
    std::string key = std::move(cells.front());
    // The key is removed from the row, so index 0 of a stored row is the line's second cell.
    cells.erase(cells.begin());
    auto [it, inserted] = table.rows.insert_or_assign(key, std::move(cells));
    // With lines k,1 and k,2 the second insert only assigns, leaving k listed once with the row 2.
    if (inserted) table.keys.push_back(it->first);
  }
  return table;
}

}  // namespace Utility
