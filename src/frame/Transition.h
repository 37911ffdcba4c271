// The fade of a scene change: a full-screen cover on its own canvas above everything fades in,
// the scene is swapped, and the cover fades out, while the music fades down and up. Each
// transition owns its canvas and removes it when it ends, so transitions that overlap never
// leave a cover behind. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace tw {

class AudioController;
class ImageFade;

class Transition : public engine::Component {
 public:
  static constexpr int kUiLayer = 5;
  static constexpr int kSortingOrder = 10000;

  // Starts a transition to the scene named `level`; none, silently, for an empty name.
  static Transition* LoadLevel(std::string_view level, float duration, engine::Color color,
                               AudioController* audioController);
  // The canvas of the transition started last, while it runs.
  [[nodiscard]] static engine::Object* m_canvas() { return lastCanvas_.get(); }

  // Starts the fade on this transition object.
  void StartFade(std::string_view level, float duration, engine::Color fadeColor);

  [[nodiscard]] engine::Object* canvas() const { return canvas_.get(); }
  [[nodiscard]] ImageFade* cover() const { return cover_.get(); }

 protected:
  void Awake() override;

 private:
  engine::Task RunFade(std::string level, float duration, engine::Color fadeColor);

  engine::Ref<engine::Object> canvas_;
  engine::Ref<ImageFade> cover_;
  engine::Ref<AudioController> audioController;
  static inline engine::Ref<engine::Object> lastCanvas_;
};

}  // namespace tw
