/*
 * Lets a registered builder fill a new child object.
 */
#include "frame/SettingsWindow.h"

#include "engine/core/Object.h"
#include "frame/TemplateRegistry.h"

namespace tw {

engine::Object* SettingsWindow::OnClickControlSetting() {
  const TemplateBuilder* build = TemplateRegistry::Find(_TemplateControlSettings);
  // Checked before AddChild, so an unknown template leaves no empty child behind.
  if (!build) return nullptr;
  engine::Object& window = object().AddChild(_TemplateControlSettings);
  (*build)(window);
  return &window;
}

}  // namespace tw
