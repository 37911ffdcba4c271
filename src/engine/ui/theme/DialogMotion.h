// DialogMotion: the theme's entrance and exit for a dialog that Panel built. "Show" pops the
// panel from nothing to a little past its size and back, while the dim fades in; "Hide" shrinks it
// away and fades the dim out. Both run on real time, so they play while the game is paused.
// The animator goes on the dialog's root, the object the dialog opener plays. Main thread only.
#pragma once

namespace tw::engine {

class Animator;
class Object;

// Adds an Animator with "Show" and "Hide" to `root` (which holds "Dim" and "Panel").
Animator& AddDialogMotion(Object& root);

}  // namespace tw::engine
