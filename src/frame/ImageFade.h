// A full-screen coloured cover whose strength (its "fade factor", 0 to 1, times the colour's own
// alpha) moves over time: the dim overlay under the top dialog and the black cover of a scene
// change. Game time or real time. While it blocks touches nothing under it can be pressed.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace tw::engine {
class Image;
}

namespace tw {

class ImageFade : public engine::Component {
 public:
  // Makes an object `name` under `parent`, stretched over it, showing `color` at factor 0.
  static ImageFade& CreateCover(engine::Object& parent, std::string name, engine::Color color,
                                bool realTime);

  void FadeFrom(float from, float to, double seconds);
  void FadeTo(float to, double seconds) { FadeFrom(factor_, to, seconds); }
  void SetFactor(float factor);
  [[nodiscard]] float factor() const { return factor_; }
  void SetBlocksTouches(bool blocks);
  [[nodiscard]] bool blocksTouches() const;

 protected:
  void Update() override;

 private:
  void Apply();

  engine::Ref<engine::Image> image_;
  engine::Color color_;
  bool realTime_ = false;
  float factor_ = 0, from_ = 0, to_ = 0;
  double elapsed_ = 0, duration_ = 0;
};

}  // namespace tw
