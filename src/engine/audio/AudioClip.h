// A sound effect decoded into memory (WAV or OGG), shareable by value. Made by AudioSystem;
// main thread only. An empty clip (silent device, or default-made) plays nothing.
#pragma once

#include <memory>

struct Mix_Chunk;

namespace tw::engine {

class AudioClip {
 public:
  AudioClip() = default;
  // 0 for an empty clip.
  double LengthSeconds() const { return length_; }
  bool IsEmpty() const { return !data_; }

 private:
  friend class AudioSystem;
  struct Data;
  AudioClip(std::shared_ptr<const Data> data, double length)
      : data_(std::move(data)), length_(length) {}
  Mix_Chunk* Chunk() const;

  std::shared_ptr<const Data> data_;
  double length_ = 0.0;
};

// A music track streamed from its encoded bytes while it plays. Made by AudioSystem; main thread
// only. An empty track plays nothing.
class MusicTrack {
 public:
  MusicTrack() = default;
  bool IsEmpty() const { return !data_; }

 private:
  friend class AudioSystem;
  struct Data;
  explicit MusicTrack(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

  std::shared_ptr<const Data> data_;
};

}  // namespace tw::engine
