/*
 * Steps the stored picture options, then redraws the labels from storage, triggers the matching
 * event and plays the select sound. The labels are never set from a local value, so they show what
 * was really stored.
 */
#include "menu/settings/DialogGraphicsSettings.h"

#include "emulation/GraphicFilterS.h"
#include "emulation/Prefs.h"
#include "engine/core/Object.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"

namespace tw {

namespace {

// Indexed by the stored filter number, so the order must follow GRAPHIC_FILTER_MODE and the length
// kFilterCount.
constexpr const char* kModeKeys[] = {"_SETTINGS_FILTER_CLASSIC", "_SETTINGS_FILTER_SMOOTH",
                                     "_SETTINGS_FILTER_SCANLINES"};

void SelectSound(BaseGameScene& scene) {
  auto* gm = GameManager::instance();
  if (gm && gm->SOUND_ENABLE()) scene.PlaySfx(SFX_ID::SELECT);
}

}  // namespace

std::string DialogGraphicsSettings::FilterLabel(int stored) {
  if (stored < 0 || stored >= kFilterCount) return std::to_string(stored);
  return kModeKeys[stored];
}

void DialogGraphicsSettings::ShowLabels() {
  const int stored = Prefs::GetInt(kFilterKey, 0);
  if (auto* label = mTxtGraphicFilter.get()) {
    const std::string shown = FilterLabel(stored);
    // Only a real mode has a translation key; a stored 7 is shown as the plain text "7".
    if (stored >= 0 && stored < kFilterCount)
      engine::SetLabelKey(*label, shown);
    else
      engine::SetLabelText(*label, shown);
  }
  if (auto* label = mTxtPixelPerfect.get())
    engine::SetLabelKey(*label, GraphicFilterS::isUsePixelPerfect()
                                    ? "_SETTINGS_PIXEL_PERFECT_ON"
                                    : "_SETTINGS_PIXEL_PERFECT_OFF");
}

void DialogGraphicsSettings::Start() {
  BaseGameDialog::Start();
  ShowLabels();
}

void DialogGraphicsSettings::OnEnable() {
  BaseGameDialog::OnEnable();
  ShowLabels();
}

// Cycles 0, 1, 2 and back to 0; a stored 7 also gives 0.
void DialogGraphicsSettings::OnFilterOptionPressed() {
  int next = Prefs::GetInt(kFilterKey, 0) + 1;
  // A stored value outside the modes starts the cycle again as well.
  if (next >= kFilterCount || next < 0) next = 0;
  Prefs::SetInt(kFilterKey, next);
  ShowLabels();
  // Triggered after the store, so a listener that reads the preference finds the new filter.
  EventManager::TriggerEvent("ChangeFilter");
  SelectSound(*this);
}

void DialogGraphicsSettings::OnPixelPerfectPressed() {
  GraphicFilterS::SetIsUsePixelPerfect(!GraphicFilterS::isUsePixelPerfect());
  ShowLabels();
  EventManager::TriggerEvent("TogglePixelPerfect");
  SelectSound(*this);
}

}  // namespace tw
