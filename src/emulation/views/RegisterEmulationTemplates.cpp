#include "emulation/views/EmulationViews.h"
#include "frame/TemplateRegistry.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw {

void RegisterEmulationTemplates() {
  TemplateRegistry::Register("DialogPause", BuildDialogPause);
  // The play scene's two-player waiting dialog.
  RegisterNetplayTemplates();
}

}  // namespace tw
