/*
 * Holds one level per group and moves the levels toward a snapshot as time is fed in. current_,
 * from_ and to_ hold the same groups, and a snapshot may name only existing ones, so Advance finds
 * each group in all three.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw::engine {

Mixer::Mixer() {
  AddGroup(kMusicGroup);
  AddGroup(kSfxGroup);
}

void Mixer::AddGroup(std::string_view group, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  current_.insert_or_assign(std::string(group), volume);
  // A group added during a transition holds its level through it.
  from_.insert_or_assign(std::string(group), volume);
  to_.insert_or_assign(std::string(group), volume);
}

platform::Status Mixer::AddSnapshot(std::string_view name, Levels levels) {
  for (auto& [group, volume] : levels) {
    if (!current_.contains(group))
      return platform::Fail(fmt::format("snapshot {} names no group {}", name, group));
    volume = std::clamp(volume, 0.0f, 1.0f);
  }
  snapshots_.insert_or_assign(std::string(name), std::move(levels));
  return {};
}

platform::Status Mixer::TransitionTo(std::string_view snapshot, double seconds) {
  const auto found = snapshots_.find(snapshot);
  if (found == snapshots_.end()) return platform::Fail(fmt::format("no snapshot {}", snapshot));
  target_ = found->first;
  from_ = current_;
  // Starting from the present levels gives groups the snapshot leaves out equal ends, so they do
  // not move.
  to_ = current_;
  for (const auto& [group, volume] : found->second) to_[group] = volume;
  duration_ = std::max(seconds, 0.0);
  elapsed_ = 0.0;
  // With no duration InTransition is false and Advance returns early, so the levels must jump
  // here.
  if (duration_ == 0.0) current_ = to_;
  return {};
}

void Mixer::Advance(double seconds) {
  if (!InTransition() || seconds <= 0.0) return;
  elapsed_ = std::min(elapsed_ + seconds, duration_);
  const float t = static_cast<float>(elapsed_ / duration_);
  for (auto& [group, volume] : current_) {
    const float from = from_[group];
    // Going from 1 to 0.2 over 4 seconds, a group stands at 0.8 after 1 second, with t at 0.25.
    // The last step takes to_ itself, so no rounding error remains.
    volume = elapsed_ >= duration_ ? to_[group] : from + (to_[group] - from) * t;
  }
}

float Mixer::Volume(std::string_view group) const {
  const auto found = current_.find(group);
  return found == current_.end() ? 1.0f : found->second;
}

}  // namespace tw::engine
