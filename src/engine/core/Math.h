// Small value types shared by layout, drawing and input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tw::engine {

// Rounds a value that is never negative to the nearest whole number, halves up. Colour and
// coverage arithmetic uses it in constant expressions, where std::lround is not available.
[[nodiscard]] constexpr uint32_t RoundNonNegative(float v) {
  return static_cast<uint32_t>(v + 0.5f);  // NOLINT(bugprone-incorrect-roundings): v >= 0
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned rectangle in screen pixels; y grows downwards.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
  }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  [[nodiscard]] Rect Intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const {
    return {r, g, b, static_cast<uint8_t>(RoundNonNegative(std::clamp(alpha, 0.f, 1.f) * 255.f))};
  }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace tw::engine
