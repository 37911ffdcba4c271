/*
 * Handles the loading, the button colours and the clicks of the two-button question. OnLoaded
 * keeps the custom data as it came, and the click handlers later pass that same text to their
 * callbacks, with an empty text standing for none. Each click handler first checks IsOpen, so a
 * click on a dialog that is no longer open has no effect.
 */
#include "frame/Dialog2Buttons.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/DialogText.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {
// A colour member: a BackgroundColor name as written, or its number as text. None otherwise.
std::optional<int> ColorValue(const nlohmann::ordered_json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text == "Red") return 0;
  if (text == "Green") return 1;
  if (text == "Blue") return 2;
  // At most nine characters keep std::stoi within the range of int: the largest value is
  // 999999999.
  if (text.empty() || text.size() > 9) return std::nullopt;
  size_t start = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and would make std::stoi throw.
  if (start == text.size()) return std::nullopt;
  for (size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return std::stoi(text);
}
}  // namespace

void Dialog2Buttons::OnLoaded(const CustomData& data) {
  // Stored before any parsing, so the callbacks get the text even when it is not JSON.
  dataString_ = data;
  if (!data || data->empty()) return;
  auto parsed = Utility::ParseJson(*data);
  if (!parsed || !parsed->is_object()) return;
  const auto& json = *parsed;
  // Settings already applied stay when a later one is faulty.
  if (auto it = json.find("positiveColor"); it != json.end()) {
    auto color = ColorValue(*it);
    // A faulty positive colour ends the loading here, so the negative one is not looked at.
    if (!color || !UpdateBackground(bgPositiveButton.get(), *color)) return;
  }
  if (auto it = json.find("negativeColor"); it != json.end()) {
    auto color = ColorValue(*it);
    if (!color) return;
    (void)UpdateBackground(bgNegativeButton.get(), *color);
  }
}

// The result judges the colour, not whether a sprite was set: a missing image or an empty sprite
// list still gives true, and OnLoaded goes on to the next colour.
bool Dialog2Buttons::UpdateBackground(engine::Image* image, int color) {
  if (color < 0) return false;
  if (!image || backgroundSprites.empty()) return true;
  auto index = static_cast<size_t>(color);
  // With three sprites, colour 2 picks the last and colour 7 falls back to the first.
  image->SetSprite(backgroundSprites[index < backgroundSprites.size() ? index : 0]);
  return true;
}

void Dialog2Buttons::SetTexts(const std::string& title, const std::string& content,
                              const std::string& positive, const std::string& negative) {
  ShowText(txtTitle.get(), title);
  ShowText(txtContent.get(), content);
  ShowText(txtButtonNamePositive.get(), positive);
  ShowText(txtButtonNameNegative.get(), negative);
}

void Dialog2Buttons::OnButtonYesClicked() {
  if (!IsOpen()) return;
  PlaySfx(SFX_ID::SELECT);
  // The closing data carries NO_SFX beside the action because this handler has already played its
  // own sound.
  OnCloseClicked({NO_SFX, BUTTON_ACTION_POSITIVE_DEFAULT});
  if (positiveAction) positiveAction(dataString_.value_or(""));
}

void Dialog2Buttons::OnButtonNoClicked() {
  if (!IsOpen()) return;
  PlaySfx(SFX_ID::CANCEL);
  OnCloseClicked({NO_SFX, BUTTON_ACTION_NEGATIVE});
  if (negativeAction) negativeAction(dataString_.value_or(""));
}

void Dialog2Buttons::OnCloseAllDialog() {
  if (!IsOpen()) return;
  if (forceCloseAllDialogsWhenClose) {
    // Passes this dialog as the starting point, so the scene closes it and then the ones beneath;
    // without a stack scene nothing is closed.
    if (auto* scene = StackScene()) scene->CloseAllDialog(*this, "");
  } else {
    PlaySfx(SFX_ID::CANCEL);
    OnCloseClicked(std::string(NO_SFX));
  }
  if (closeAction) closeAction(dataString_.value_or(""));
}

void Dialog2Buttons::ActiveCloseButton(bool isActive) {
  if (btnClose) btnClose->SetActive(isActive);
}

}  // namespace tw
