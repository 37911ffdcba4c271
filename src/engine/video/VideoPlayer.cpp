/*
 * Passes pictures through a small ring from a decoding thread to Update on the main thread.
 * Prepare loads the whole file and starts the thread; Decode opens it, publishes its size and
 * rate, then fills free slots and waits when there are none. Update takes the first picture as
 * proof that the file is prepared, and afterwards shows pictures by its own accumulated clock.
 * Everything shared is guarded by lock_, and signals are raised only after it is released.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/draw/AssetBytes.h"
#include "engine/draw/Texture.h"
#include "engine/ui/RawImage.h"
#include "platform/Log.h"

namespace tw::engine {

namespace {

platform::VideoCodecs* gCodecs = nullptr;

// A long stall (a window drag, a slow disk) skips ahead rather than racing through pictures.
constexpr double kLongestStep = 0.25;

}  // namespace

// The pointer is not owned. Decode reads it on its own thread without a lock, so set it while no
// player is decoding.
void SetVideoCodecs(platform::VideoCodecs* codecs) { gCodecs = codecs; }

VideoPlayer::~VideoPlayer() { StopDecoding(); }

void VideoPlayer::Awake() {
  if (!target_) target_ = Ref<RawImage>(object().Get<RawImage>());
  if (target_) target_->moving = true;
}

void VideoPlayer::OnDestroy() { StopDecoding(); }

void VideoPlayer::SetUrl(std::string url) {
  // Stripped before the comparison, so "/Video/a.mp4" and "Video/a.mp4" count as the same file and
  // playback goes on.
  if (!url.empty() && url.front() == '/') url.erase(0, 1);
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track < 0) return;
  // Muting track 3 on an empty list makes four entries, with 0 to 2 unmuted.
  if (static_cast<size_t>(track) >= mutedTracks_.size()) mutedTracks_.resize(track + 1, false);
  mutedTracks_[track] = mute;
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
  return track >= 0 && static_cast<size_t>(track) < mutedTracks_.size() && mutedTracks_[track];
}

void VideoPlayer::Prepare() {
  if (preparing_ || prepared_) return;
  error_.clear();
  if (url_.empty()) return Fail("no video file is set");
  if (!gCodecs) return Fail("this device plays no video");
  auto bytes = AssetBytes(url_);
  if (!bytes) return Fail("the video file " + url_ + " is missing");
  // An earlier thread must be joined before the shared fields are reset, or it could still write
  // into the new run.
  StopDecoding();
  {
    std::lock_guard guard(lock_);
    head_ = count_ = 0;
    opened_ = finished_ = false;
    decodeError_.clear();
    loopingShared_ = looping_;
  }
  preparing_ = true;
  decoder_ = std::jthread([this](const std::stop_token& stop,
                                 std::vector<uint8_t> file) { Decode(stop, std::move(file)); },
                          std::move(*bytes));
}

void VideoPlayer::Play() {
  if (ended_) Stop();
  if (prepared_) {
    playing_ = true;
    return;
  }
  // Set before Prepare, because Prepare can fail at once and Fail clears the flag again.
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  StopDecoding();
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = ended_ = false;
  position_ = 0;
  pass_ = 0;
  shown_ = 0;
}

void VideoPlayer::StopDecoding() {
  if (!decoder_.joinable()) return;
  // Never call this with lock_ held: the thread needs the lock to leave Decode, so the join would
  // not return.
  decoder_.request_stop();
  wake_.notify_all();
  decoder_.join();
}

void VideoPlayer::Fail(std::string why) {
  StopDecoding();
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  error_ = std::move(why);
  platform::Log(platform::LogLevel::Warning, "video", error_);
  errorReceived.Raise(*this, error_);
}

// The decoding thread: keeps up to kAhead pictures ready. A slot between head_ and
// head_ + count_ belongs to the main thread; the next free one belongs to this thread.
void VideoPlayer::Decode(const std::stop_token& stop, std::vector<uint8_t> bytes) {
  auto opened = gCodecs->Open(std::move(bytes));
  if (!opened) {
    std::lock_guard guard(lock_);
    decodeError_ = opened.error();
    finished_ = true;
    wake_.notify_all();
    return;
  }
  std::unique_ptr<platform::VideoDecoder> decoder = std::move(opened).value();
  {
    std::lock_guard guard(lock_);
    opened_ = true;
    decodedWidth_ = decoder->width();
    decodedHeight_ = decoder->height();
    decodedAudioTracks_ = decoder->audioTrackCount();
    decodedFrameSeconds_ = 1.0 / decoder->frameRate();
  }
  long pass = 0;
  bool any = false;
  for (;;) {
    size_t slot = 0;
    bool looping = false;
    {
      std::unique_lock held(lock_);
      // Returns false only when a stop is requested while the ring is full.
      if (!wake_.wait(held, stop, [this] { return count_ < kAhead; })) return;
      slot = (head_ + count_) % kAhead;
      looping = loopingShared_;
    }
    // Filled without the lock, as the slot is not counted yet. Update moves head_ forward by as
    // much as it lowers count_, so the index stays right meanwhile.
    Picture& picture = ring_[slot];
    bool got = decoder->Next(picture.frame);
    // The check of any keeps a file without pictures from rewinding forever.
    if (!got && decoder->error().empty() && looping && any) {
      // The end of a looping file: start over, and mark the pictures of the next pass.
      got = decoder->Rewind() && decoder->Next(picture.frame);
      ++pass;
    }
    std::lock_guard guard(lock_);
    if (!got) {
      if (!decoder->error().empty()) {
        decodeError_ = decoder->error();
      } else if (!any) {
        decodeError_ = "the video file holds no picture";
      }
      finished_ = true;
      wake_.notify_all();
      return;
    }
    any = true;
    picture.pass = pass;
    ++count_;
    wake_.notify_all();
  }
}

bool VideoPlayer::WaitForDecoder(double seconds) {
  if (!decoder_.joinable()) return true;
  std::unique_lock held(lock_);
  return wake_.wait_for(held, std::chrono::duration<double>(seconds),
                        [this] { return count_ == kAhead || finished_; });
}

void VideoPlayer::Show(const Picture& picture) {
  const auto& frame = picture.frame;
  if (!texture_ || texture_->width() != frame.width || texture_->height() != frame.height) {
    texture_ = Texture::Rgb24(frame.width, frame.height);
    texture_->SetFilter(TextureFilter::Bilinear);
    if (target_) target_->SetTexture(texture_);
  }
  texture_->UpdateRgb24(frame.rgb.data(), frame.width * 3);
  ++shown_;
  if (Runtime::Exists()) Runtime::Get().MarkMovingDirty();
}

void VideoPlayer::Update() {
  if (!preparing_ && !prepared_) return;
  bool nowPrepared = false;
  bool loopPoint = false;
  bool ended = false;
  std::string failure;
  {
    std::lock_guard guard(lock_);
    // SetLooping changes only the main thread's looping_; this copy carries it to Decode.
    loopingShared_ = looping_;
    if (!prepared_) {
      if (count_ > 0) {
        prepared_ = true;
        preparing_ = false;
        nowPrepared = true;
        width_ = decodedWidth_;
        height_ = decodedHeight_;
        audioTracks_ = decodedAudioTracks_;
        frameSeconds_ = decodedFrameSeconds_;
        position_ = 0;
        pass_ = 0;
        // The first picture shows at once, so a prepared player never shows black.
        Show(ring_[head_]);
        lastShownTime_ = ring_[head_].frame.time;
        head_ = (head_ + 1) % kAhead;
        --count_;
        wake_.notify_all();
        if (playWhenPrepared_) playing_ = true;
        playWhenPrepared_ = false;
      } else if (finished_) {
        failure = decodeError_.empty() ? "the video file holds no picture" : decodeError_;
      }
    } else if (playing_) {
      position_ += std::min(Runtime::Get().time().unscaledDeltaTime, kLongestStep);
      size_t take = 0;  // pictures from head_ whose time has come
      while (take < count_) {
        const Picture& next = ring_[(head_ + take) % kAhead];
        // A new pass starts once the last picture has had its full time. With that picture at 9.96
        // s and 0.04 s per frame, the pass ends at 10.00, so position 10.01 becomes 0.01.
        if (next.pass != pass_) {
          if (take > 0) break;  // the last picture of this pass shows first
          const double passEnd = lastShownTime_ + frameSeconds_;
          if (position_ < passEnd) break;
          position_ -= passEnd;
          pass_ = next.pass;
          loopPoint = true;
        }
        // The small tolerance keeps rounding in the summed steps from delaying a due picture by
        // one update.
        if (next.frame.time > position_ + 1e-6) break;
        ++take;
      }
      if (take > 0) {
        // Behind time, only the latest due picture is shown.
        const Picture& latest = ring_[(head_ + take - 1) % kAhead];
        // Shown before head_ moves on, since the decoder may overwrite the slot once it is freed.
        Show(latest);
        lastShownTime_ = latest.frame.time;
        head_ = (head_ + take) % kAhead;
        count_ -= take;
        wake_.notify_all();
      }
      // Failure or end is acted on only after the pictures decoded before it have been taken.
      if (count_ == 0 && finished_) {
        if (!decodeError_.empty()) {
          failure = decodeError_;
        } else if (position_ >= lastShownTime_ + frameSeconds_) {
          ended = true;  // the end of a file that does not loop
        }
      }
    }
  }
  // The lock is released by now: Fail joins the thread, and handlers may call Prepare, which locks
  // again.
  if (!failure.empty()) return Fail(failure);
  if (nowPrepared) prepareCompleted.Raise(*this);
  if (loopPoint) loopPointReached.Raise(*this);
  if (ended) {
    // Set before the signal, so a handler that calls Play starts the file over.
    playing_ = false;
    ended_ = true;
    loopPointReached.Raise(*this);
  }
}

}  // namespace tw::engine
