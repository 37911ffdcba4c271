/*
 * Stores the choice as an integer in Prefs; only a stored 1 reads back as on.
 */
#include "emulation/GraphicFilterS.h"

#include "emulation/Prefs.h"

namespace tw {

bool GraphicFilterS::isUsePixelPerfect() { return Prefs::GetInt(KEY_PIXEL_PERFECT, 0) == 1; }

void GraphicFilterS::SetIsUsePixelPerfect(bool value) {
  Prefs::SetInt(KEY_PIXEL_PERFECT, value ? 1 : 0);
}

}  // namespace tw
