// The five interface sounds, as indices into AudioController's effect clips. Plain values.
#pragma once

namespace tw {

enum class SFX_ID { SELECT = 0, CANCEL = 1, OPEN = 2, CLOSE = 3, POP = 4 };

}  // namespace tw
