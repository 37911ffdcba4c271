// VideoPlayer: plays a packaged video file into the RawImage on its object. The file is decoded
// on a thread of the player's own, a few pictures ahead; the main thread shows each picture when
// its time has come, by real time, so a paused game does not stop a menu's video. The player
// stops with its object: an inactive player holds its picture. Main thread only.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "platform/VideoDecoder.h"

namespace tw::engine {

class RawImage;
class Texture;

// `codecs` must outlive every player; none makes every later Prepare fail.
void SetVideoCodecs(platform::VideoCodecs* codecs);

class VideoPlayer : public Component {
 public:
  ~VideoPlayer() override;

  // A packaged resource path such as "Video/StartMenuVideo.mp4" (a leading '/' is ignored).
  // Changing it stops the player.
  void SetUrl(std::string url);
  [[nodiscard]] const std::string& url() const { return url_; }
  // Looping players start over at the end; either way the end raises `loopPointReached`.
  void SetLooping(bool looping) { looping_ = looping; }

  // Opens the file and decodes the first picture in the background.
  void Prepare();
  // Plays once prepared (preparing first when needed).
  void Play();
  void Pause();
  // Stops, forgets the file and shows black on the next Prepare.
  void Stop();

  [[nodiscard]] bool isPrepared() const { return prepared_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  // Seconds into the current pass through the file.
  [[nodiscard]] double time() const { return position_; }
  // Pictures shown since the last Stop.
  [[nodiscard]] long frame() const { return shown_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] int audioTrackCount() const { return audioTracks_; }
  // The files' sound is not played by this player; the mute choice is kept for the tracks the file
  // has, so callers can set it before or after the file is known.
  void SetDirectAudioMute(int track, bool mute);
  [[nodiscard]] bool GetDirectAudioMute(int track) const;
  // Waits up to `seconds` of real time until the decoder is as far ahead as it goes (or has
  // stopped); true when it is. For tests and measurements, which step time faster than real.
  bool WaitForDecoder(double seconds);
  // The last failure, empty while none.
  [[nodiscard]] const std::string& error() const { return error_; }

  Signal<VideoPlayer&> prepareCompleted;
  Signal<VideoPlayer&> loopPointReached;
  Signal<VideoPlayer&, const std::string&> errorReceived;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Picture {
    platform::VideoFrame frame;
    long pass = 0;  // how many times the file had started over before this picture
  };
  static constexpr size_t kAhead = 4;

  void StopDecoding();
  void Decode(const std::stop_token& stop, std::vector<uint8_t> bytes);
  void Show(const Picture& picture);
  void Fail(std::string why);

  std::string url_;
  bool looping_ = false;
  Ref<RawImage> target_;
  std::shared_ptr<Texture> texture_;
  std::vector<bool> mutedTracks_;

  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool ended_ = false;
  double position_ = 0;
  double frameSeconds_ = 1.0 / 30;
  double lastShownTime_ = 0;
  long pass_ = 0;
  long shown_ = 0;
  int width_ = 0;
  int height_ = 0;
  int audioTracks_ = 0;
  std::string error_;

  // Shared with the decoding thread, under `lock_`.
  std::mutex lock_;
  std::condition_variable_any wake_;
  std::array<Picture, kAhead> ring_;
  size_t head_ = 0;   // next picture to show
  size_t count_ = 0;  // pictures decoded and not yet shown
  bool opened_ = false;
  bool finished_ = false;  // the decoder reached the end (not looping) or failed
  std::string decodeError_;
  int decodedWidth_ = 0;
  int decodedHeight_ = 0;
  int decodedAudioTracks_ = 0;
  double decodedFrameSeconds_ = 1.0 / 30;
  bool loopingShared_ = false;
  std::jthread decoder_;
};

}  // namespace tw::engine
