// The pieces that the layout helpers share: themed text objects, sprites, placement and text
// measuring. Used by Layout.cpp and LayoutControls.cpp only. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine::layout::parts {

// One line's width in reference units at `size` (tags are not counted).
[[nodiscard]] float LineWidth(std::string_view text, float size, bool bold);
[[nodiscard]] float LineHeight(float size, bool bold);
// The height of `text` wrapped at word boundaries to `width`.
[[nodiscard]] float WrappedHeight(std::string_view text, float size, bool bold, float width);
// The width a key's current translation needs in `style`.
[[nodiscard]] float KeyWidth(std::string_view key, const TextStyle& style);

// A point-anchored child of `parent` at `size` (centred; a stack or grid places it).
Object& AddChild(Object& parent, std::string name, Vec2 size);
// Pins `object` at a point of its parent given in 0..1 (y up), `offset` units from it, out of the
// parent's flow.
void PinAt(Object& object, Vec2 at, Vec2 size, Vec2 offset = {});
// Stretches over the parent, inset by `inset` units on each side, out of the parent's flow.
void FillParent(Object& object, float inset = 0);

// A text in `style`, showing `key` through the localisation hook; the text is on `object`.
Text& AddText(Object& object, std::string key, const TextStyle& style, TextAnchor alignment);
// A child object holding such a text.
Text& AddTextChild(Object& parent, std::string name, std::string key, const TextStyle& style,
                   TextAnchor alignment, Vec2 size);

engine::Image& AddSprite(Object& object, const Sprite& sprite);
engine::Image& AddSprite(Object& object, const std::string& path, SliceBorder border = {});

// The sprite set of a widget kind, as textures for a selectable's sprite swap.
void UseStateSprites(Object& object, const StateSprites& sprites);
void UseStateSprites(Object& object, const Sprite& normal, const Sprite& pressed,
                     const Sprite& selected, const Sprite& disabled);

}  // namespace tw::engine::layout::parts
