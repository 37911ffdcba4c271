// The grid cross-promotion client's two placements: the launch button and the full-screen
// carousel with its arrows, pips, play button and close button. Registered as templates
// "ZylPromoUI_LaunchButton" and "ZylPromoUI_FullScreenPlacement", built under a root that fills
// the screen; no scene of this app holds them. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
}
class ZylPromoUI_LaunchButton;
class ZylPromoUI_FullScreenPlacement;

// The button in the lower-right corner of `root`.
ZylPromoUI_LaunchButton& BuildZylPromoLaunchButton(engine::Object& root);
// The carousel over the whole of `root`, hidden until shown.
ZylPromoUI_FullScreenPlacement& BuildZylPromoFullScreenPlacement(engine::Object& root);
// Registering twice is harmless.
void RegisterGridPromoTemplates();

}  // namespace tw
