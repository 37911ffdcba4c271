// The widget gallery: one screen that shows every widget, for looking at the drawing and for
// screenshot checks. Main thread only.
#pragma once

namespace tw::engine {

class Scene;

// Builds a root canvas named "Canvas" and an event system into `scene`.
void BuildWidgetGallery(Scene& scene);

}  // namespace tw::engine
