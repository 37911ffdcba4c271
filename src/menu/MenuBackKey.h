// The menus' back key: Escape, or the cancel button of any connected game controller, went down
// this frame. A pad's cancel must work with nothing selected too, as after a touch. Main thread
// only.
#pragma once

namespace tw {

[[nodiscard]] bool MenuBackKeyPressed();

}  // namespace tw
