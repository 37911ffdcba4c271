// The choice of the game's language version (the cartridge image the session loads): one row per
// packaged language, the current one ticked. Done applies a changed choice after a yes, and
// closes. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Object;
}

namespace tw {

class DialogSelectGameVersion;

// One language row.
class LanguageButton : public engine::Component {
 public:
  int index = 0;
  std::string languageCode;
  std::string languageName;
  engine::Ref<engine::Object> tick;
  engine::Ref<DialogSelectGameVersion> dialogGameVersion;

  void OnButtonPressed();
};

class DialogSelectGameVersion : public BaseGameDialog {
 public:
  std::vector<std::string> romLanguages;  // not read: the list is the build's
  // The row as the template shows it (kept hidden), and how to make one more under a parent:
  // an object with a LanguageButton, its "Label" caption and its tick.
  engine::Ref<engine::Object> templateBtn;
  std::function<engine::Object&(engine::Object& parent)> rowBuilder;
  engine::Ref<engine::Object> container;
  TextCallback confirmAction;
  int currentLanguageIndex = -1;
  int previousLanguageIndex = -2;
  std::vector<engine::Ref<LanguageButton>> buttonList;

  void OnLanguageSelected(int index);
  void OnBtnDonePressed();
  void OnConfirm(const std::string& data);
  void OnReject(const std::string& data);
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override;

 private:
  void BuildRows();
  void ShowTicks();
};

}  // namespace tw
