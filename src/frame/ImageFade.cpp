/*
 * Keeps one strength value and repaints the cover from it. FadeFrom only stores the two ends and
 * shows the first value; Update then adds the frame's time and interpolates until the duration is
 * used up. Direct sets and fade steps alike pass through SetFactor, which clamps to 0 to 1.
 */
#include "frame/ImageFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace tw {

ImageFade& ImageFade::CreateCover(engine::Object& parent, std::string name, engine::Color color,
                                  bool realTime) {
  auto& object = parent.AddChild(std::move(name));
  object.rect().Fill();
  auto& image = object.Add<engine::Image>();
  // A new cover takes touches even while invisible at factor 0, until SetBlocksTouches(false).
  image.raycastTarget = true;
  auto& fade = object.Add<ImageFade>();
  fade.image_ = &image;
  fade.color_ = color;
  fade.realTime_ = realTime;
  fade.SetFactor(0);
  return fade;
}

void ImageFade::FadeFrom(float from, float to, double seconds) {
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  duration_ = seconds;
  // Without a positive duration Update returns at once, so the end value must be shown here.
  SetFactor(seconds > 0 ? from : to);
}

void ImageFade::SetFactor(float factor) {
  factor_ = std::clamp(factor, 0.f, 1.f);
  Apply();
}

void ImageFade::SetBlocksTouches(bool blocks) {
  if (image_) image_->raycastTarget = blocks;
}
bool ImageFade::blocksTouches() const { return image_ && image_->raycastTarget; }

void ImageFade::Apply() {
  // Colour alpha 51 at factor 0.5 gives 51 / 255 * 0.5 = 0.1.
  if (image_) image_->SetColor(color_.WithAlpha(color_.a / 255.f * factor_));
}

void ImageFade::Update() {
  if (elapsed_ >= duration_) return;
  const auto& time = engine::Runtime::Get().time();
  elapsed_ += realTime_ ? time.unscaledDeltaTime : time.deltaTime;
  float k = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.f;
  SetFactor(from_ + (to_ - from_) * k);
}

}  // namespace tw
