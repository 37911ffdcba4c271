// The menus' back key: Escape, or (with `padCancel`) the cancel button of any connected game
// controller, went down this frame. A pad's cancel must work with nothing selected too, as after
// a touch. Main thread only.
#pragma once

namespace tw {

[[nodiscard]] bool MenuBackKeyPressed(bool padCancel = true);

}  // namespace tw
