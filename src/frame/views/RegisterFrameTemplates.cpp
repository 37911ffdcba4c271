/*
 * Registers the four generic dialog builders under fixed names; a name must match what callers ask
 * the registry for.
 */
#include "frame/TemplateRegistry.h"
#include "frame/views/FrameViews.h"

namespace tw {

void RegisterFrameTemplates() {
  TemplateRegistry::Register("Dialog2Buttons", BuildDialog2Buttons);
  TemplateRegistry::Register("Dialog2Options", BuildDialog2Options);
  TemplateRegistry::Register("DialogConfirmation", BuildDialogConfirmation);
  TemplateRegistry::Register("DialogLoading", BuildDialogLoading);
}

}  // namespace tw
