/*
 * Plays one named state at a time by sampling its curves at the elapsed time and writing the
 * results to the object. Play resets the time and applies the first pose at once; Update advances
 * the clock and samples again until a state that does not loop reaches its duration. An empty
 * current_ means that nothing plays. Stop empties it without raising stateFinished and leaves the
 * pose as it is.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace tw::engine {

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Keys must be sorted by time. The returns above leave t strictly inside the range, so both
  // neighbours exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1;
  // Smoothstep flattens both ends: a quarter of the way in time is about 0.16 of the way in value.
  if (smooth) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

void Animator::AddState(std::string name, AnimationState state) {
  states_[std::move(name)] = std::move(state);
}

bool Animator::Play(const std::string& name) {
  auto it = states_.find(name);
  if (it == states_.end()) return false;
  // The rest position is taken once, at the first successful Play, so replaying a state halfway
  // through a move does not add its offset twice.
  if (!haveRest_) {
    restPosition_ = object().rect().anchoredPosition;
    haveRest_ = true;
  }
  current_ = name;
  time_ = 0;
  const AnimationState& s = it->second;
  float duration = s.duration;
  for (const auto* c : {&s.positionX, &s.positionY, &s.scale, &s.alpha})
    if (*c) duration = std::max(duration, (*c)->duration());
  ApplyAt(s, 0, duration);
  return true;
}

void Animator::Stop() { current_.clear(); }

void Animator::ApplyAt(const AnimationState& s, float t, float duration) {
  RectTransform& r = object().rect();
  if (s.positionX) r.anchoredPosition.x = restPosition_.x + s.positionX->Evaluate(t);
  if (s.positionY) r.anchoredPosition.y = restPosition_.y + s.positionY->Evaluate(t);
  if (s.scale) {
    float v = s.scale->Evaluate(t);
    r.localScale = {v, v};
  }
  if (s.alpha) {
    auto* group = object().Get<CanvasGroup>();
    if (!group) group = &object().Add<CanvasGroup>();
    group->SetAlpha(s.alpha->Evaluate(t));
  }
  if (s.apply) s.apply(object(), t, duration);
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Animator::Update() {
  if (current_.empty() || !Runtime::Exists()) return;
  auto it = states_.find(current_);
  if (it == states_.end()) {
    current_.clear();
    return;
  }
  const AnimationState& s = it->second;
  const Time& clock = Runtime::Get().time();
  time_ += static_cast<float>(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
  float duration = s.duration;
  if (duration <= 0)
    for (const auto* c : {&s.positionX, &s.positionY, &s.scale, &s.alpha})
      if (*c) duration = std::max(duration, (*c)->duration());
  // A looping state without any length takes the path below and ends at its first update, which
  // also keeps fmod from dividing by 0.
  if (s.loop && duration > 0) {
    ApplyAt(s, std::fmod(time_, duration), duration);
    return;
  }
  // Capping the time makes the last sample land exactly on the end pose, however long the frame
  // was.
  ApplyAt(s, std::min(time_, duration), duration);
  if (time_ >= duration) {
    // The name is copied and current_ cleared before the signal, so a listener can call Play
    // without having its new state wiped.
    std::string finished = current_;
    current_.clear();
    stateFinished.Raise(finished);
  }
}

void Animator::OnDisable() {
  // A state cut short by hiding the object counts as finished, so waiters do not hang.
  if (current_.empty()) return;
  std::string finished = current_;
  current_.clear();
  stateFinished.Raise(finished);
}

}  // namespace tw::engine
