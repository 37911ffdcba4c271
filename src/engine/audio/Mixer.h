// The mix's group volumes ("Music", "SFX"), set by named snapshots and moved between them by
// timed transitions. Time is what the frame loop passes to Advance, so a stepped clock drives it
// in tests. Plain logic without sound; main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tw::engine {

inline constexpr std::string_view kMusicGroup = "Music";
inline constexpr std::string_view kSfxGroup = "SFX";

class Mixer {
 public:
  using Levels = std::map<std::string, float, std::less<>>;

  // Starts with the groups "Music" and "SFX" at full volume and no snapshots.
  Mixer();

  void AddGroup(std::string_view group, float volume = 1.0f);
  // Volumes from 0 to 1 by group; a group the snapshot leaves out keeps its level. Fails for a
  // group that does not exist.
  platform::Status AddSnapshot(std::string_view name, Levels levels);

  // Moves linearly from the present levels to the snapshot's over `seconds` of Advance; at once
  // for 0 or less. A transition started during another one sets off from where that one got to.
  platform::Status TransitionTo(std::string_view snapshot, double seconds);
  void Advance(double seconds);

  // 1 for a group that does not exist.
  float Volume(std::string_view group) const;
  // The snapshot last transitioned to, even while the transition still runs; empty before any.
  const std::string& Snapshot() const { return target_; }
  bool InTransition() const { return elapsed_ < duration_; }

 private:
  Levels current_;
  Levels from_;
  Levels to_;
  std::map<std::string, Levels, std::less<>> snapshots_;
  std::string target_;
  double duration_ = 0.0;
  double elapsed_ = 0.0;
};

}  // namespace tw::engine
