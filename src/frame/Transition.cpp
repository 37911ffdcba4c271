/*
 * Runs a scene change as one task. LoadLevel creates a holder in the persistent scene, Awake gives
 * it a canvas there, and RunFade covers the screen, loads the scene and uncovers it. The holder
 * becomes a child of the canvas, so destroying the canvas at the end is the only cleanup.
 */
#include "frame/Transition.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/AudioController.h"
#include "frame/ImageFade.h"

namespace tw {

using engine::Object;

void Transition::Awake() {
  auto& scenes = engine::Runtime::Get().scenes();
  Object& canvas = scenes.persistentScene().CreateRoot("TransitionCanvas");
  canvas.layer = kUiLayer;
  auto& c = canvas.Add<engine::Canvas>();
  c.sortingOrder = kSortingOrder;
  canvas.Add<engine::CanvasScaler>();
  canvas_ = &canvas;
  lastCanvas_ = &canvas;
}

Transition* Transition::LoadLevel(std::string_view level, float duration, engine::Color color,
                                  AudioController* audioController) {
  if (level.empty() || !engine::Runtime::Exists()) return nullptr;
  auto& scenes = engine::Runtime::Get().scenes();
  Object& holder = scenes.persistentScene().CreateRoot("Transition");
  // Awake has to run inside Add, because canvas_ is read just below to parent the holder.
  auto& transition = holder.Add<Transition>();
  transition.audioController = audioController;
  holder.SetParent(transition.canvas_.get());
  holder.SetAsLastSibling();
  transition.StartFade(level, duration, color);
  return &transition;
}

void Transition::StartFade(std::string_view level, float duration, engine::Color fadeColor) {
  // The name is copied into a string, since the task resumes in later frames when the caller's
  // view may no longer be valid.
  StartTask(RunFade(std::string(level), duration, fadeColor));
}

engine::Task Transition::RunFade(std::string level, float duration, engine::Color fadeColor) {
  // A duration of 1 gives 0.5 seconds to cover and 0.5 to uncover.
  const float half = duration * 0.5f;
  co_await engine::NextFrame();
  Object* canvas = canvas_.get();
  if (!canvas) co_return;
  cover_ = &ImageFade::CreateCover(*canvas, "Cover", fadeColor, /*realTime=*/true);
  cover_->object().SetAsFirstSibling();
  cover_->SetBlocksTouches(true);
  cover_->FadeFrom(0, 1, half);
  if (audioController) audioController->FadeDown(half);
  co_await engine::Seconds(half);
  if (cover_) cover_->SetFactor(1);
  // Waiting for the end of the frame lets the full cover be drawn before the scene is swapped
  // behind it.
  co_await engine::EndOfFrame();
  engine::Runtime::Get().scenes().LoadScene(level);
  if (cover_) cover_->FadeFrom(1, 0, half);
  if (audioController) audioController->FadeUp(half);
  co_await engine::Seconds(half);
  if (cover_) cover_->SetFactor(0);
  co_await engine::EndOfFrame();
  // This transition's own canvas, with the cover and this object on it.
  if (canvas_) Object::Destroy(*canvas_);
}

}  // namespace tw
