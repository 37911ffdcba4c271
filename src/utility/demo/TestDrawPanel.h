// TestDrawPanel: asks the debug drawing for six shapes kept for 100 s; this build draws none.
// Main thread only.
#pragma once

#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestDrawPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;
  void OnUIEnter() override;
};

}  // namespace Utility
