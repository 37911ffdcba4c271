// Reads the comma-separated tables the app packages as text resources (the string table, the
// link table): quotes only group and are never part of a cell, and a line break inside a cell is
// written as a token. Any thread may call it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Utility {

class MyCSV {
 public:
  using Row = std::vector<std::string>;

  // Rows keyed by their first cell, in the order each key first appeared.
  struct NamedRows {
    std::vector<std::string> keys;
    std::unordered_map<std::string, Row> rows;
    [[nodiscard]] const Row* Find(const std::string& key) const;
  };

  // The cells of one line. An empty token replaces nothing.
  [[nodiscard]] static Row DeserializeByCell(std::string_view input, char charComma,
                                             char charQuotationMarks,
                                             std::string_view charCarriageReturnInCell);
  [[nodiscard]] static std::vector<Row> DeserializeByRow(std::string_view input,
                                                         bool isIgnoreFirstRow, char charComma,
                                                         char charQuotationMarks,
                                                         std::string_view charCarriageReturnInCell);
  // A later line with the same key replaces the value; the key keeps its first place.
  [[nodiscard]] static NamedRows DeserializeByRowAndRowName(
      std::string_view input, bool isIgnoreFirstRow, char charComma, char charQuotationMarks,
      std::string_view charCarriageReturnInCell);

  // The lines of a text, split at LF, CR or CR LF; a break at the very end starts no line.
  [[nodiscard]] static std::vector<std::string_view> SplitLines(std::string_view input);
};

}  // namespace Utility
