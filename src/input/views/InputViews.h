// The input templates: the on-screen pad. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
}

// The d-pad, the face buttons, the combination buttons and START over the whole of `canvas`,
// with their layout manager and the view that draws them.
engine::Object& BuildTouchPad(engine::Object& canvas);

}  // namespace tw
