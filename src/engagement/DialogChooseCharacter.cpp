/*
 * Reads the opening data as a position to leave out, activates the other characters, and passes a
 * pick on after the close.
 */
#include "engagement/DialogChooseCharacter.h"

#include <charconv>
#include <optional>

#include "engine/core/Object.h"

namespace tw {

namespace {
// Accepts the text only when all of it is one number that fits an int: "3" gives 3, while "3a" and
// " 3" give none.
std::optional<int> Decimal(const CustomData& data) {
  if (!data || data->empty()) return std::nullopt;
  int value = 0;
  const char* end = data->data() + data->size();
  auto [at, error] = std::from_chars(data->data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}
}  // namespace

void DialogChooseCharacter::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  const std::optional<int> current = Decimal(data);
  for (size_t position = 0; position < Chars.size(); ++position) {
    // "-1" parses too, but the sign check keeps it from matching a position.
    if (current && static_cast<size_t>(*current) == position && *current >= 0) continue;
    if (auto* character = Chars[position].get()) character->SetActive(true);
  }
}

void DialogChooseCharacter::OnCharClick(int index) {
  OnCloseClicked(std::initializer_list<std::string_view>{});
  if (ChoosedCallBack) ChoosedCallBack(index);
}

void DialogChooseCharacter::OnCloseButtonClicked() { OnCloseClicked(BUTTON_ACTION_CLOSE); }

}  // namespace tw
