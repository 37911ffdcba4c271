// The settings store as the play screens read and write it; the same helpers every subsystem
// uses.
#pragma once

#include "utility/MySettings.h"

namespace tw {
namespace Prefs = Utility::MySettings;
}  // namespace tw
