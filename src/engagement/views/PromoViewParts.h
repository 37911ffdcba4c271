// The small pieces the promotion screens are drawn with: rounded panels and single lines of text
// in the theme's styles. Main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/theme/Theme.h"

namespace tw {

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// A rounded rectangle of `color` over the whole object, as a nine-slice image.
engine::Image& PromoPanel(engine::Object& object, engine::Color color, int radius);
// One line in the style of `role` that shrinks to fit; it takes no taps.
engine::Text& PromoLine(engine::Object& object, engine::TextRole role,
                        engine::TextAnchor alignment);
// A line that shows the translation of `key`.
engine::Text& PromoKeyLine(engine::Object& object, const char* key, engine::TextRole role,
                           engine::TextAnchor alignment);

}  // namespace tw
