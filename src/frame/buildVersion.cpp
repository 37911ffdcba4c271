/*
 * Centres the label found on its own object and blanks it; without one it does nothing.
 */
#include "frame/buildVersion.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace tw {

void buildVersion::Start() {
  versionLabel = object().Get<engine::Text>();
  if (!versionLabel) return;
  versionLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
  versionLabel->SetText("");
}

}  // namespace tw
