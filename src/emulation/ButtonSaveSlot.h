// One slot of the save/load dialog: its faces (new, pressable, not pressable), its title and date,
// and the button the dialog binds to the slot's index. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

namespace engine {
class Object;
class Button;
class Text;
}  // namespace engine

class ButtonSaveSlot : public engine::Component {
 public:
  engine::Ref<engine::Object> mObjNew;
  engine::Ref<engine::Object> mObjEnable;
  engine::Ref<engine::Object> mObjDisable;
  engine::Ref<engine::Object> mObjContent;
  engine::Ref<engine::Object> mObjCheck;
  engine::Ref<engine::Button> mBtnButton;
  engine::Ref<engine::Text> mTxtGame;
  engine::Ref<engine::Text> mTxtDate;
  engine::Ref<engine::Text> mTxtLanguage;
  engine::Ref<engine::Text> mTxtCheat;
  engine::Ref<engine::Object> mObjIcon;
  bool isExist = false;
  bool interactable = false;
  bool skipLanguageValdidation = false;

  [[nodiscard]] engine::Button* Button() const;
  [[nodiscard]] bool IsCheck() const;
  void SetCheck(bool on);

  void SetNew();
  void SetEnable();
  void SetEmpty();
  void SetData(int32_t slotIndex, int64_t saveTime, const std::string& languageCode, bool cheat);
  void SetInteractable(bool on);

  // "dd/MM/yyyy HH:mm:ss" of `milliseconds` since 1970 UTC, in the device's local time.
  [[nodiscard]] static std::string LocalDateText(int64_t milliseconds);

 private:
  void SetButtonPressable(bool on);
};

}  // namespace tw
