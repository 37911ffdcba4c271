// TestLocalizationPanel: switches the string table between two languages and refreshes every
// localized label. Main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestLocalizationPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void OnClickEN();
  void OnClickVI();

 private:
  tw::engine::Ref<tw::engine::Button> mBtnVI, mBtnEN;
};

}  // namespace Utility
