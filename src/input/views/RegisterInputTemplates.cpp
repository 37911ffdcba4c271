/*
 * Maps five dialog names to their builders, so that a dialog can be made from its name alone. The
 * editor and overlay are absent because the settings dialog carries them as its own templates.
 */
#include "frame/TemplateRegistry.h"
#include "input/views/InputViews.h"

namespace tw {

void RegisterInputTemplates() {
  TemplateRegistry::Register("DialogAdvancedControlSettings", BuildDialogAdvancedControlSettings);
  TemplateRegistry::Register("DialogControllerMapping", BuildDialogControllerMapping);
  TemplateRegistry::Register("DialogButtonRecognition", BuildDialogButtonRecognition);
  TemplateRegistry::Register("DialogControllerButtonSelection",
                             BuildDialogControllerButtonSelection);
  TemplateRegistry::Register("ControlSettingsWindow", BuildControlSettingsWindow);
}

}  // namespace tw
