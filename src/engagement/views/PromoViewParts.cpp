/*
 * Adds one styled image or text component to an object the caller has already made and placed;
 * none of the helpers touches its rect. Each returns the new component, so callers can adjust it,
 * for instance by replacing the role's colour.
 */
#include "engagement/views/PromoViewParts.h"

#include "engine/core/Object.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"

namespace tw {

engine::Image& PromoPanel(engine::Object& object, engine::Color color, int radius) {
  auto& image = object.Add<engine::Image>();
  image.SetSprite(engine::Texture::RoundedRect(radius));
  image.SetType(engine::Image::Type::Sliced);
  const auto r = static_cast<float>(radius);
  // The border equals the corner radius, so slicing stretches only the straight edges and the
  // middle, and the corners stay round at any size.
  image.border = {r, r, r, r};
  image.SetColor(color);
  return image;
}

engine::Text& PromoLine(engine::Object& object, engine::TextRole role,
                        engine::TextAnchor alignment) {
  const engine::TextStyle& style = engine::Theme::Get().Style(role);
  auto& text = object.Add<engine::Text>();
  text.SetWeight(style.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
  text.SetFontSize(style.size);
  text.SetColor(style.color);
  text.SetAlignment(alignment);
  text.SetWrap(false);
  // Shrinks from the style's size down to its minimum; the ellipsis covers text too long even for
  // that.
  text.SetBestFit(true, style.minSize, style.size);
  text.SetEllipsis(true);
  text.raycastTarget = false;
  return text;
}

engine::Text& PromoKeyLine(engine::Object& object, const char* key, engine::TextRole role,
                           engine::TextAnchor alignment) {
  auto& text = PromoLine(object, role, alignment);
  auto& localized = object.Add<engine::LocalizedText>();
  localized.AddTarget(text);
  localized.SetKey(key);
  return text;
}

}  // namespace tw
