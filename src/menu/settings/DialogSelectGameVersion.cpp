/*
 * Builds one row per ROM language code, tracks the marked row and applies it on Done. BuildRows
 * fills buttonList from whichever of OnEnable and Start first finds the container and the row
 * builder; a press on a row then reaches OnLanguageSelected, which only moves the tick. Done goes
 * straight to OnConfirm when the choice is unchanged, and otherwise asks first and lets a yes run
 * it. currentLanguageIndex is the marked row and previousLanguageIndex the applied one.
 */
#include "menu/settings/DialogSelectGameVersion.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/TextCase.h"
#include "menu/MainMenuScene.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

// Ignores case, because OnConfirm stores the code in capitals: "fr" matches "FR". Codes of
// different lengths are unequal, as both ranges are given with their ends.
bool SameCode(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::toupper is undefined for negative values other than EOF, which a plain char can hold,
    // hence the casts.
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

void LanguageButton::OnButtonPressed() {
  if (auto* dialog = dialogGameVersion.get()) dialog->OnLanguageSelected(index);
}

void DialogSelectGameVersion::Start() {
  BaseGameDialog::Start();
  if (buttonList.empty()) BuildRows();
}

void DialogSelectGameVersion::OnEnable() {
  BaseGameDialog::OnEnable();
  if (buttonList.empty()) BuildRows();
}

void DialogSelectGameVersion::BuildRows() {
  engine::Object* parent = container.get();
  // Returning here leaves buttonList empty, which lets the later of the two callers try again.
  if (!parent || !rowBuilder) return;
  const std::string stored = GameConfigs::ROMLanguageCode();
  const auto& codes = GameConfigs::romLanguages;
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    engine::Object& row = rowBuilder(*parent);
    row.rect().anchoredPosition = {0, 0};
    row.rect().localScale = {1, 1};
    auto* button = row.Get<LanguageButton>();
    // A skipped row still uses up its number, so a button's index is its position in romLanguages
    // and not in buttonList. OnConfirm relies on that.
    if (!button) continue;
    button->index = static_cast<int>(i);
    button->languageCode = code;
    button->languageName = GameConfigs::GetLanguage(code, false);
    button->dialogGameVersion = this;
    if (engine::Object* caption = row.FindDeep("Label"))
      engine::SetLabelText(*caption, GameConfigs::GetLanguage(code, true));
    // Both indices get the same value so that Done sees no change until another row is pressed.
    // With the codes en, fr, de and "FR" stored, both become 1. With no match they stay at -1 and
    // -2.
    if (SameCode(code, stored)) {
      currentLanguageIndex = static_cast<int>(i);
      previousLanguageIndex = static_cast<int>(i);
    }
    buttonList.emplace_back(button);
  }
  ShowTicks();
  if (auto* prototype = templateBtn.get()) prototype->SetActive(false);
}

void DialogSelectGameVersion::ShowTicks() {
  for (auto& button : buttonList)
    if (auto* b = button.get())
      if (auto* tick = b->tick.get()) tick->SetActive(b->index == currentLanguageIndex);
}

void DialogSelectGameVersion::OnLanguageSelected(int index) {
  currentLanguageIndex = index;
  ShowTicks();
}

void DialogSelectGameVersion::OnBtnDonePressed() {
  // With no row chosen (the stored code is none of the build's) there is nothing to apply.
  if (currentLanguageIndex == previousLanguageIndex || currentLanguageIndex < 0) {
    OnConfirm("");
    return;
  }
  using L = Utility::MyLocalizationManager;
  if (auto* gm = GameManager::instance())
    (void)gm->CreateYesNoDialog(
        CustomData{}, L::LoadKey("_MULTI_GAME_VERSION_NOTICE"),
        L::LoadKey("_MULTI_GAME_VERSION_CONTENT"), L::LoadKey("_DIALOG_BUTTON_YES"),
        L::LoadKey("_DIALOG_BUTTON_NO"), engine::Bind(this, &DialogSelectGameVersion::OnConfirm),
        engine::Bind(this, &DialogSelectGameVersion::OnReject), true, true, nullptr);
}

void DialogSelectGameVersion::OnConfirm(const std::string& data) {
  // The marked row is applied even when unchanged, so that the cartridge, the save language
  // and both stored codes agree with it again.
  const auto& codes = GameConfigs::romLanguages;
  // A row index of -1 means none is marked. Nothing is applied then, but the callback or the close
  // below still runs.
  const bool chosen =
      currentLanguageIndex >= 0 && static_cast<size_t>(currentLanguageIndex) < codes.size();
  if (chosen) {
    const std::string code = codes[static_cast<size_t>(currentLanguageIndex)];
    auto* gm = GameManager::instance();
    if (auto* menu = gm ? gm->MainMenuScene() : nullptr) menu->ChangeRomLanguage(code);
    GameConfigs::SetROMLanguageCode(UpperCase(code));
    previousLanguageIndex = currentLanguageIndex;
  }
  // A confirmAction takes the place of OnDoneClicked, which is then not called from here.
  if (confirmAction)
    confirmAction(data);
  else
    OnDoneClicked(data);
}

// A no changes neither index, so the mark stays where it is and the next Done asks again.
void DialogSelectGameVersion::OnReject(const std::string&) {}

}  // namespace tw
