/*
 * Draws coloured, optionally textured triangles around the centre of the object's rectangle.
 * SetGeometry takes in the vertices and indices, SetRing builds a ring and hands it over the same
 * way, and Draw writes screen positions and tinted colours into a scratch buffer, leaving the
 * stored vertices as they were set.
 */
#include "engine/ui/Mesh.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"

namespace tw::engine {

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<int> indices) {
  // Indices outside the vertex list would make the whole mesh fail to draw: drop them here.
  std::erase_if(indices, [&](int i) { return i < 0 || i >= static_cast<int>(vertices.size()); });
  // Integer division keeps whole triangles only: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  MarkDirty();
}

void Mesh::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  MarkDirty();
}

void Mesh::SetRing(float inner, float outer, int segments, Color innerColor, Color outerColor) {
  segments = std::clamp(segments, 3, 512);
  std::vector<Vertex> v;
  std::vector<int> idx;
  // One pair more than there are segments: the last repeats the first angle, so the closing piece
  // needs no wrap-around. 3 segments give 8 vertices and 18 indices.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * std::numbers::pi_v<float> * i / segments;
    Vec2 dir{std::cos(a), std::sin(a)};
    v.push_back({dir * inner, innerColor, {}});
    v.push_back({dir * outer, outerColor, {}});
  }
  for (int i = 0; i < segments; ++i) {
    int a = i * 2;
    // Even indices are inner points and odd ones outer, so segment 1 is the triangles 2, 3, 5 and
    // 2, 5, 4.
    idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  SetGeometry(std::move(v), std::move(idx));
}

void Mesh::Draw(Renderer& renderer, float alpha) {
  Color tint = FinalColor(alpha);
  if (tint.a == 0 || vertices_.empty()) return;
  const RectTransform& rt = object().rect();
  Vec2 c = rt.world.Center();
  float s = rt.unitScale;
  // Adding 127 rounds to the nearest value, and a factor of 255 leaves the other unchanged.
  auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
  const std::vector<Vertex>* source = &vertices_;
  if (auto* effect = object().Get<MeshEffect>()) {
    modified_ = vertices_;
    effect->ModifyMesh(modified_);
    if (modified_.size() == vertices_.size()) source = &modified_;  // the indices still hold
  }
  scratch_.resize(source->size());
  for (size_t i = 0; i < source->size(); ++i) {
    const Vertex& v = (*source)[i];
    Color vc = material().Apply(v.color);
    scratch_[i] = {{c.x + v.position.x * s, c.y - v.position.y * s},
                   {mul(vc.r, tint.r), mul(vc.g, tint.g), mul(vc.b, tint.b), mul(vc.a, tint.a)},
                   v.uv};
  }
  renderer.DrawMesh(scratch_, indices_, texture_.get());
}

}  // namespace tw::engine
