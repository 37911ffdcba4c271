// TestMacroPanel: shows a sentence whose {name} and {year_old} macros are filled in.
// Main thread only.
#pragma once

#include "engine/ui/Text.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestMacroPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;

 private:
  tw::engine::Ref<tw::engine::Text> mText;
};

}  // namespace Utility
