// The open and close animations every dialog template gets: "Open" grows the dialog from nothing
// to its full size with a little overshoot, "Close" shrinks it away within the half second its
// object lives after leaving the stack. Both run on real time, so they play while the game's time
// is stopped. Main thread only.
#pragma once

#include "engine/core/Object.h"

namespace tw {

inline constexpr const char* kOpenState = "Open";
inline constexpr const char* kCloseState = "Close";

// Adds the animator with both states to a template's root object.
void AddDialogAnimator(engine::Object& root);

}  // namespace tw
