// Mesh: a triangle list of coloured (optionally textured) vertices, e.g. a stick's ring. Vertex
// positions are reference units from the centre of the object's rectangle, y up.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Graphic.h"

namespace tw::engine {

class Mesh : public Graphic {
 public:
  struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
  };
  void SetGeometry(std::vector<Vertex> vertices, std::vector<int> indices);
  void SetTexture(std::shared_ptr<Texture> texture);
  // A ring between two radii, in `segments` quads: the usual stick background.
  void SetRing(float innerRadius, float outerRadius, int segments, Color inner, Color outer);
  [[nodiscard]] const std::vector<Vertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

  void Draw(Renderer& renderer, float alpha) override;

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::shared_ptr<Texture> texture_;
  std::vector<MeshVertex> scratch_;
};

}  // namespace tw::engine
