/*
 * Holds the colour, state tint and material of a drawable component; setters request a redraw only
 * on a real change, and FinalColor combines all three.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

void Graphic::MarkDirty() {
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  MarkDirty();
}

void Graphic::SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

void Graphic::SetStateTint(Color tint) {
  if (tint == stateTint_) return;
  stateTint_ = tint;
  MarkDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  MarkDirty();
}

const Material& Graphic::material() const {
  if (material_) return *material_;
  // Created on first use and shared by all graphics without a material of their own.
  static const std::shared_ptr<Material> fallback = Material::Default();
  return *fallback;
}

bool Graphic::Raycast(Vec2 p) const { return object().rect().world.Contains(p); }

Color Graphic::FinalColor(float alpha) const {
  // Multiplies 0..255 channels with rounding: 128 by 128 gives (16384 + 127) / 255 = 64, and 255
  // leaves the other value unchanged.
  auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
  Color c{mul(color_.r, stateTint_.r), mul(color_.g, stateTint_.g), mul(color_.b, stateTint_.b),
          mul(color_.a, stateTint_.a)};
  c.a = static_cast<uint8_t>(RoundNonNegative(c.a * std::clamp(alpha, 0.f, 1.f)));
  return material().Apply(c);
}

}  // namespace tw::engine
