// The rewind control's cooldown circle: a filled sector drawn as a triangle fan. It keeps its
// vertex and triangle lists between frames, so rebuilding it every frame allocates nothing.
// Positions are reference units from the centre of the object's rectangle, y up.
// Main thread only.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Graphic.h"

namespace tw {

class CooldownCircle : public engine::Graphic {
 public:
  CooldownCircle();

  // Replaces the geometry; the lists' storage is reused.
  void SetGeometry(const std::vector<engine::Vec2>& vertices, const std::vector<int>& triangles);
  [[nodiscard]] const std::vector<engine::Vec2>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
  // Whether the circle is drawn (the play scene hides it while the pause menu is open).
  void SetRendererEnabled(bool enabled);
  [[nodiscard]] bool rendererEnabled() const { return rendererEnabled_; }

  void Draw(engine::Renderer& renderer, float alpha) override;

 private:
  std::vector<engine::Vec2> vertices_;
  std::vector<int> triangles_;
  std::vector<engine::MeshVertex> scratch_;
  bool rendererEnabled_ = true;
};

}  // namespace tw
