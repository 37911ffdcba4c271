// A music track together with the resource path it came from, so that a scene can name its music
// and the player can tell which track is on. Plain value; main thread only.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace tw {

struct MusicClip {
  std::string path;
  engine::MusicTrack track;

  [[nodiscard]] bool IsEmpty() const { return path.empty(); }
};

}  // namespace tw
