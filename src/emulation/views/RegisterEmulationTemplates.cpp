#include "emulation/views/EmulationViews.h"
#include "frame/TemplateRegistry.h"

namespace tw {

void RegisterEmulationTemplates() {
  TemplateRegistry::Register("DialogPause", BuildDialogPause);
  TemplateRegistry::Register("DialogSaveLoad", BuildDialogSaveLoad);
}

}  // namespace tw
