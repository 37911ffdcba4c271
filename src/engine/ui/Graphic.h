// Graphic: the base of everything a canvas draws (Image, RawImage, Text, Mesh). It has a colour,
// an optional material, and decides whether the event system's raycasts can hit it.
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

namespace tw::engine {

class Renderer;

class Graphic : public Component {
 public:
  [[nodiscard]] Color color() const { return color_; }
  void SetColor(Color color);
  void SetAlpha(float alpha);
  [[nodiscard]] float alpha() const { return color_.a / 255.f; }

  // The selectable that owns this graphic tints it per state, on top of its own colour.
  void SetStateTint(Color tint);
  [[nodiscard]] Color stateTint() const { return stateTint_; }

  // None means the default material.
  void SetMaterial(std::shared_ptr<Material> material);
  [[nodiscard]] const Material& material() const;
  [[nodiscard]] bool hasCustomMaterial() const { return material_ != nullptr; }

  // A graphic whose picture changes by itself, frame after frame (a playing video). The still
  // graphics drawn above the last moving one are kept as one picture and drawn again from it until
  // something else changes.
  bool moving = false;

  // Only graphics that are raycast targets take pointer events (and block what lies under them).
  bool raycastTarget = true;
  [[nodiscard]] virtual bool Raycast(Vec2 screenPoint) const;

  // Draws at the object's computed rectangle; `alpha` is the product of the canvas groups above.
  virtual void Draw(Renderer& renderer, float alpha) = 0;
  // The colour when this graphic paints its whole rectangle in one opaque colour (drawn at
  // `alpha`), so that a renderer may clear to it instead; none otherwise.
  [[nodiscard]] virtual std::optional<Color> OpaqueFill(float alpha) const {
    (void)alpha;
    return std::nullopt;
  }
  // Window pixels this graphic (drawn at `alpha`) is sure to cover with opaque pixels, so that
  // what lies under them need not be drawn; none when it may let anything through.
  [[nodiscard]] virtual std::optional<Rect> OpaqueArea(float alpha) const {
    (void)alpha;
    return std::nullopt;
  }

 protected:
  // Colour × state tint × alpha, through the material.
  [[nodiscard]] Color FinalColor(float alpha) const;
  static void MarkDirty();

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  std::shared_ptr<Material> material_;
};

}  // namespace tw::engine
