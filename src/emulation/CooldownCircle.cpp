/*
 * Stores a mesh in local units and, on drawing, converts it to world positions in a reused buffer.
 * Changes to the geometry or visibility mark the graphic dirty.
 */
#include "emulation/CooldownCircle.h"

#include "engine/core/Object.h"

namespace tw {

CooldownCircle::CooldownCircle() {
  raycastTarget = false;
  vertices_.reserve(400);
  triangles_.reserve(1200);
  scratch_.reserve(400);
}

void CooldownCircle::SetGeometry(const std::vector<engine::Vec2>& vertices,
                                 const std::vector<int>& triangles) {
  vertices_.assign(vertices.begin(), vertices.end());
  triangles_.assign(triangles.begin(), triangles.end());
  MarkDirty();
}

void CooldownCircle::SetRendererEnabled(bool enabled) {
  if (rendererEnabled_ == enabled) return;
  rendererEnabled_ = enabled;
  MarkDirty();
}

void CooldownCircle::Draw(engine::Renderer& renderer, float alpha) {
  if (!rendererEnabled_ || triangles_.empty()) return;
  const auto& rect = object().rect();
  engine::Vec2 centre = rect.world.Center();
  float s = rect.unitScale;
  engine::Color c = FinalColor(alpha);
  scratch_.clear();
  for (const auto& v : vertices_)
    scratch_.push_back({{centre.x + v.x * s, centre.y - v.y * s}, c, {}});
  renderer.DrawMesh(scratch_, triangles_);
}

}  // namespace tw
