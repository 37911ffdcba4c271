// Opens the control-settings window as a child of this window, from its registered template.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw {

class SettingsWindow : public engine::Component {
 public:
  std::string _TemplateControlSettings;

  // The window made, or none for a template that is not registered.
  engine::Object* OnClickControlSetting();
};

}  // namespace tw
