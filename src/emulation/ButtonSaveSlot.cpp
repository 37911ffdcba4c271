/*
 * Switches a save slot between its faces by turning scene objects on and off, and writes its title
 * and date. SetData fills the texts and records in `interactable` whether the slot's language
 * matches the current save language, but leaves the face alone. SetInteractable sets face, button
 * and text opacity together and is the one method that shows the content; SetNew, SetEnable and
 * SetEmpty hide it. An unset reference is skipped, so a slot may lack some of its parts.
 */
#include "emulation/ButtonSaveSlot.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include <fmt/format.h>

#include "emulation/GameSave.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/CompositeFormat.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

void Show(const engine::Ref<engine::Object>& object, bool on) {
  if (engine::Object* o = object.get()) o->SetActive(on);
}

// Writes a plain text into a label, past its localisation hook when it has one.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  engine::Text* t = label.get();
  if (!t) return;
  if (auto* hook = t->object().Get<engine::LocalizedText>())
    hook->SetPlain(text);
  else
    t->SetPlainText(text);
}

void SetAlpha(const engine::Ref<engine::Text>& label, float alpha) {
  engine::Text* t = label.get();
  if (!t) return;
  t->SetColor(t->color().WithAlpha(alpha));
}

// Upper case for the letters of the app's languages, in UTF-8: ASCII, the Latin-1 letters
// (U+00E0..U+00FE) and Cyrillic (U+0430..U+045F); every other byte stays as it is.
std::string Upper(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Compared as unsigned: where char is signed, a byte such as 0xC3 would be negative and match
    // none of the ranges below.
    auto& c = reinterpret_cast<unsigned char&>(text[i]);
    if (c >= 'a' && c <= 'z') {
      c -= 0x20;
      continue;
    }
    // A last byte has no partner to form a two-byte letter with, so it stays as it is.
    if (i + 1 >= text.size()) break;
    auto& next = reinterpret_cast<unsigned char&>(text[i + 1]);
    // C3 B7 is the division sign, not a letter. For a real letter only the second byte moves: C3
    // A9 (é) becomes C3 89 (É).
    const bool latin = c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7;
    const bool cyrillicLow = c == 0xD0 && next >= 0xB0 && next <= 0xBF;
    if (latin || cyrillicLow) {
      next -= 0x20;
    } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
      // These capitals sit under the other lead byte: D1 80 (U+0440) becomes D0 A0 (U+0420).
      c = 0xD0;
      next += 0x20;
    } else if (c == 0xD1 && next >= 0x90 && next <= 0x9F) {
      // Same change of lead byte with another distance: D1 91 (U+0451) becomes D0 81 (U+0401).
      c = 0xD0;
      next -= 0x10;
    } else {
      // Advances by one byte only, so an ASCII letter after an unmatched byte still gets its turn.
      continue;
    }
    ++i;
  }
  return text;
}

}  // namespace

engine::Button* ButtonSaveSlot::Button() const { return mBtnButton.get(); }

// Needs the enabled face as well as the mark. SetCheck moves the mark alone, so a marked slot
// reports false once SetNew or SetEmpty has hidden that face.
bool ButtonSaveSlot::IsCheck() const {
  return mObjEnable && mObjEnable->activeSelf() && mObjCheck && mObjCheck->activeSelf();
}

void ButtonSaveSlot::SetCheck(bool on) { Show(mObjCheck, on); }

void ButtonSaveSlot::SetButtonPressable(bool on) {
  if (engine::Button* b = mBtnButton.get()) b->SetInteractable(on);
}

void ButtonSaveSlot::SetNew() {
  Show(mObjNew, true);
  SetButtonPressable(true);
  Show(mObjEnable, false);
  Show(mObjDisable, false);
  Show(mObjContent, false);
  Show(mObjIcon, false);
}

void ButtonSaveSlot::SetEnable() {
  Show(mObjEnable, true);
  SetButtonPressable(true);
  Show(mObjNew, false);
  Show(mObjDisable, false);
  Show(mObjContent, false);
}

void ButtonSaveSlot::SetEmpty() {
  Show(mObjDisable, true);
  Show(mObjNew, false);
  Show(mObjEnable, false);
  Show(mObjContent, false);
  SetButtonPressable(false);
}

std::string ButtonSaveSlot::LocalDateText(int64_t milliseconds) {
  // Rounds towards the past for times before 1970: -1 ms gives second -1, where plain division
  // would give 0.
  const int64_t seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  // localtime returns shared storage that a later call may overwrite, so the result is copied at
  // once. If it returns null, the zeroed fields print as "00/01/1900 00:00:00".
  if (const std::tm* converted = std::localtime(&when)) local = *converted;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mday, local.tm_mon + 1,
                     local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

void ButtonSaveSlot::SetData(int32_t slotIndex, int64_t saveTime, const std::string& languageCode,
                             bool) {
  // Slots count from 0 in code and from 1 in the title: index 0 shows as 1.
  SetLabel(mTxtGame,
           Upper(FormatComposite(Utility::MyLocalizationManager::LoadKey("_SAVE_LOAD_GAME"),
                                 {std::to_string(slotIndex + 1)})));
  SetLabel(mTxtDate, LocalDateText(saveTime));
  if (mTxtLanguage) mTxtLanguage->object().SetActive(false);
  if (mTxtCheat) mTxtCheat->object().SetActive(false);
  // Both codes are upper-cased, so "en" matches "EN".
  interactable = Upper(languageCode) == Upper(GameSave::CurrentSaveLanguage());
}

void ButtonSaveSlot::SetInteractable(bool on) {
  Show(mObjContent, true);
  Show(mObjNew, false);
  Show(mObjEnable, on);
  Show(mObjDisable, !on);
  SetButtonPressable(on);
  const float alpha = on ? 1.0f : 0.5f;
  SetAlpha(mTxtGame, alpha);
  SetAlpha(mTxtDate, alpha);
  SetAlpha(mTxtLanguage, alpha);
}

}  // namespace tw
