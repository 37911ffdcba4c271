// The plain-text parameter handed to scenes and dialogs as they load, and the callbacks that the
// dialogs run with one text. Custom data may be none, which is not the same as an empty text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

using CustomData = std::optional<std::string>;
using TextCallback = std::function<void(const std::string&)>;

// Whether `data` is given and holds `marker` (Holds: for close data, which is always given).
[[nodiscard]] inline bool Contains(const CustomData& data, std::string_view marker) {
  return data && data->find(marker) != std::string::npos;
}
[[nodiscard]] inline bool Holds(std::string_view data, std::string_view marker) {
  return data.find(marker) != std::string_view::npos;
}
// Whether `data` is given and is exactly `marker`.
[[nodiscard]] inline bool Equals(const CustomData& data, std::string_view marker) {
  return data && *data == marker;
}

// Makes `slot` run `next` after whatever it ran before, so that several parties can hang their
// callbacks on one dialog; they run in the order added. An empty `next` changes nothing.
template <class... A>
void AddCallback(std::function<void(A...)>& slot, std::function<void(A...)> next) {
  if (!next) return;
  if (!slot) {
    slot = std::move(next);
    return;
  }
  slot = [first = std::move(slot), then = std::move(next)](A... args) {
    first(args...);
    then(args...);
  };
}

}  // namespace tw
