// TestCustomPopup: the demonstration's own popup: it counts its update steps and opens the three
// stock popups, the menu panel and the second scene. Main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "utility/ui/MyUIPopup.h"

namespace Utility {

class TestCustomPopup : public MyUIPopup {
 public:
  using MyUIPopup::MyUIPopup;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIUpdate(float deltaTime) override;
  void OnUIExit() override;

  [[nodiscard]] int32_t Count() const { return mCount; }

  void _OnClickMenu();
  void _OnClickDialog0();
  void _OnClickDialog1();
  void _OnClickDialog2();
  void _OnClickCloseAll();
  void _OnClickSceneWithPanel();
  void _OnClickSceneWithoutPanel();

 private:
  tw::engine::Ref<tw::engine::Text> mContent;
  tw::engine::Ref<tw::engine::Button> mMenu, mDialog0, mDialog1, mDialog2, mSceneWith,
      mSceneWithout;
  int32_t mCount = 0;
};

}  // namespace Utility
