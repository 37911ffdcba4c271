// Animator: named states, each a short animation of the object's position, scale and alpha (by
// key frames) or any function of time. Play("Show") starts a state; a state that does not loop
// raises `stateFinished` when it ends. Runs on game time, or real time when `unscaledTime` is set
// (menus while the game is paused). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace tw::engine {

struct Keyframe {
  float time;
  float value;
};

// Piecewise curve through key frames, eased (smoothstep) between them.
struct Curve {
  std::vector<Keyframe> keys;
  bool smooth = true;
  [[nodiscard]] float Evaluate(float t) const;
  [[nodiscard]] float duration() const { return keys.empty() ? 0 : keys.back().time; }
};

struct AnimationState {
  float duration = 0;  // 0: the longest curve
  bool loop = false;
  std::optional<Curve> positionX, positionY;  // anchoredPosition offsets, added to the rest pose
  std::optional<Curve> scale;                 // uniform local scale
  std::optional<Curve> alpha;                 // of a CanvasGroup on the object (added if needed)
  // Any other effect: called with the time since the state began and its duration.
  std::function<void(Object&, float time, float duration)> apply;
};

class Animator : public Component {
 public:
  bool unscaledTime = false;
  void AddState(std::string name, AnimationState state);
  [[nodiscard]] bool HasState(const std::string& name) const { return states_.count(name) > 0; }
  // Starts `name` from its beginning; false when there is no such state.
  bool Play(const std::string& name);
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return !current_.empty(); }
  [[nodiscard]] bool IsPlaying(const std::string& name) const { return current_ == name; }
  [[nodiscard]] const std::string& currentState() const { return current_; }
  Signal<const std::string&> stateFinished;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyAt(const AnimationState& state, float t, float duration);
  std::map<std::string, AnimationState> states_;
  std::string current_;
  float time_ = 0;
  Vec2 restPosition_;
  bool haveRest_ = false;
};

}  // namespace tw::engine
