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

struct MeshPoint {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

// A component beside a Mesh that moves or recolours the mesh's vertices each time the mesh is
// drawn, on a copy, so the geometry the mesh was given stays as it was. An effect that changes
// the number of vertices is ignored, since the triangles would no longer hold.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(std::vector<MeshPoint>& vertices) = 0;
};

class Mesh : public Graphic {
 public:
  using Vertex = MeshPoint;
  void SetGeometry(std::vector<Vertex> vertices, std::vector<int> indices);
  void SetTexture(std::shared_ptr<Texture> texture);
  // A ring between two radii, in `segments` quads: the usual stick background.
  void SetRing(float innerRadius, float outerRadius, int segments, Color inner, Color outer);
  [[nodiscard]] const std::vector<Vertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

  void Draw(Renderer& renderer, float alpha) override;

 private:
  std::vector<Vertex> vertices_;
  std::vector<Vertex> modified_;  // the vertices after the object's mesh effect
  std::vector<int> indices_;
  std::shared_ptr<Texture> texture_;
  std::vector<MeshVertex> scratch_;
};

}  // namespace tw::engine
