/*
 * Copies the pattern in one pass and puts arguments in place of valid placeholders. Inserted text
 * is not scanned again, so an argument containing "{0}" appears literally.
 */
#include "frame/CompositeFormat.h"

#include <vector>

namespace tw {

std::string FormatComposite(std::string_view pattern,
                            std::initializer_list<std::string_view> args) {
  std::vector<std::string_view> list(args);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i + 1);
      // Accepts one to three characters between the braces, which keeps the index at 999 or less.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < list.size()) {
          out += list[index];
          // Moves to the closing brace; the loop's own step then passes it.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace tw
