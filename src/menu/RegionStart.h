// The way into play from the menus. What the two-player dialogs need of it so far: start the
// play session in the play mode already chosen. Main thread only.
#pragma once

namespace tw {

class RegionStart {
 public:
  // Opens the play scene "Game".
  static void StartCindral();
};

}  // namespace tw
