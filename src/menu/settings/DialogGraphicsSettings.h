// The picture options: the filter (classic, smooth, scanlines) and pixel-perfect scaling. Both
// are stored at once, and the play session takes them up through the events "ChangeFilter" and
// "TogglePixelPerfect". Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Object;
}

namespace tw {

// The stored filter; the names are also the keys of the labels.
enum class GRAPHIC_FILTER_MODE {
  _SETTINGS_FILTER_CLASSIC = 0,
  _SETTINGS_FILTER_SMOOTH = 1,
  _SETTINGS_FILTER_SCANLINES = 2
};

class DialogGraphicsSettings : public BaseGameDialog {
 public:
  static constexpr const char* kFilterKey = "key_classic_filter";
  static constexpr int kFilterCount = 3;

  engine::Ref<engine::Object> mTxtGraphicFilter, mTxtPixelPerfect;

  void OnFilterOptionPressed();
  void OnPixelPerfectPressed();
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

  // What the filter label shows for a stored value: the mode's localized name, or the number
  // itself when it is no mode.
  [[nodiscard]] static std::string FilterLabel(int stored);

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override;

 private:
  void ShowLabels();
};

}  // namespace tw
