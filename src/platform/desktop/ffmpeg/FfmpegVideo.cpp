// The video decoders, on FFmpeg. Built as its own module (build/lib/libtw_video.so) that the app
// loads on the first video it opens; it exports one function, `tw_video_codecs`.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/VideoDecoder.h"

namespace tw::platform::desktop {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kIoBufferSize = 64 * 1024;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The file's bytes, read by FFmpeg through callbacks.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  // Stays between 0 and bytes.size(): Read moves it by no more than what is left, and Seek refuses
  // targets outside that range.
  int64_t position = 0;

  // Hands over as much as is left, up to `size`, and reports the end with AVERROR_EOF instead of a
  // count of 0. Asked for 65,536 bytes each time, a file of 100,000 bytes gives 65,536, then
  // 34,464, then the end.
  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const int64_t left = static_cast<int64_t>(file->bytes.size()) - file->position;
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, file->bytes.data() + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<int64_t>(file->bytes.size());
    // FFmpeg asks for the length this way; the position must not move.
    if (whence == AVSEEK_SIZE) return size;
    int64_t target = offset;
    // AVSEEK_FORCE is a flag that may be added to the origin, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        break;
      case SEEK_CUR:
        target = file->position + offset;
        break;
      case SEEK_END:
        target = size + offset;
        break;
      default:
        return -1;
    }
    // A target equal to the size is allowed; the next Read then reports the end.
    if (target < 0 || target > size) return -1;
    file->position = target;
    return target;
  }
};

// Decodes one video held in memory. Open must succeed once before Next or Rewind is called, as
// these use the contexts it makes without checking them. FFmpeg keeps a pointer to file_, so the
// object must stay at one address while it is open.
class FfmpegDecoder final : public VideoDecoder {
 public:
  // Also cleans up after an Open that stopped halfway, as the FFmpeg calls accept members that are
  // still null. The format context goes before the I/O context it reads through. The buffer is
  // freed through io_->buffer because FFmpeg may have replaced the one allocated in Open.
  ~FfmpegDecoder() override {
    sws_freeContext(scaler_);
    av_frame_free(&picture_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
  }

  Status Open(std::vector<uint8_t> bytes) {
    file_.bytes = std::move(bytes);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return Fail("out of memory");
    io_ = avio_alloc_context(buffer, kIoBufferSize, 0, &file_, &MemoryFile::Read, nullptr,
                             &MemoryFile::Seek);
    // The buffer belongs to the I/O context only once that exists, so here it is freed by hand.
    if (!io_) {
      av_free(buffer);
      return Fail("out of memory");
    }
    format_ = avformat_alloc_context();
    if (!format_) return Fail("out of memory");
    format_->pb = io_;
    // Tells FFmpeg that the I/O context is ours, so closing the input leaves it for the destructor
    // to free.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int rc = avformat_open_input(&format_, nullptr, nullptr, nullptr); rc < 0) {
      return Fail("not a video file: " + AvError(rc));  // the context is freed on failure
    }
    if (int rc = avformat_find_stream_info(format_, nullptr); rc < 0) {
      return Fail("unreadable video file: " + AvError(rc));
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return Fail("the file holds no picture stream");
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
      if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++audioTracks_;
    }
    const AVStream* stream = format_->streams[stream_];
    const AVCodecParameters* par = stream->codecpar;
    // The upper limit also bounds the RGB buffer made in Convert: 4096 x 4096 x 3 is 50,331,648
    // bytes.
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide) {
      return Fail("unsupported picture size " + std::to_string(par->width) + "x" +
                  std::to_string(par->height));
    }
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_) return Fail("out of memory");
    if (int rc = avcodec_parameters_to_context(codec_, par); rc < 0) {
      return Fail("unusable picture stream: " + AvError(rc));
    }
    codec_->thread_count = 1;  // the caller decodes on a thread of its own
    if (int rc = avcodec_open2(codec_, decoder, nullptr); rc < 0) {
      return Fail("cannot decode the picture stream: " + AvError(rc));
    }
    packet_ = av_packet_alloc();
    picture_ = av_frame_alloc();
    if (!packet_ || !picture_) return Fail("out of memory");
    width_ = par->width;
    height_ = par->height;
    // The nominal rate; the average is skewed by the first picture's offset in some files.
    const AVRational rate =
        stream->r_frame_rate.num > 0 ? stream->r_frame_rate : stream->avg_frame_rate;
    // A rate of 30000/1001 becomes about 29.97. A missing or implausible rate becomes 30, so
    // frameRate_ is above zero and Convert can divide by it.
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    if (frameRate_ <= 0 || frameRate_ > 240) frameRate_ = 30.0;
    // FFmpeg counts this in microseconds: 12,500,000 becomes 12.5 seconds. An unknown duration
    // stays 0.
    if (format_->duration > 0) duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    timeBase_ = av_q2d(stream->time_base);
    return Status::Ok();
  }

  int width() const override { return width_; }
  int height() const override { return height_; }
  double frameRate() const override { return frameRate_; }
  double duration() const override { return duration_; }
  int audioTrackCount() const override { return audioTracks_; }
  const std::string& error() const override { return error_; }

  // Asks the decoder for a picture first and feeds it a packet only when it wants more, since one
  // packet may yield no picture or several. False means either the end or a failure; error() is
  // empty at the end and holds the reason otherwise.
  bool Next(VideoFrame& frame) override {
    error_.clear();
    for (;;) {
      const int got = avcodec_receive_frame(codec_, picture_);
      if (got == 0) return Convert(frame);
      if (got == AVERROR_EOF) return false;
      if (got != AVERROR(EAGAIN)) return Failed("damaged picture: " + AvError(got));
      // Once draining has begun the decoder takes no more packets until it is flushed, so a wish
      // for more input counts as the end.
      if (draining_) return false;
      const int read = av_read_frame(format_, packet_);
      if (read == AVERROR_EOF) {
        draining_ = true;
        // The null packet makes the decoder give out the pictures it still holds back, for example
        // for reordering; without it the last ones would be lost.
        avcodec_send_packet(codec_, nullptr);
        continue;
      }
      if (read < 0) return Failed("unreadable video data: " + AvError(read));
      if (packet_->stream_index == stream_) {
        const int sent = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        if (sent < 0 && sent != AVERROR(EAGAIN)) return Failed("damaged picture: " + AvError(sent));
      } else {
        av_packet_unref(packet_);
      }
    }
  }

  bool Rewind() override {
    error_.clear();
    if (int rc = av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD); rc < 0) {
      // Streams that cannot seek start over from the first byte.
      if (int again = avformat_seek_file(format_, -1, INT64_MIN, 0, 0, 0); again < 0) {
        // When both seeks fail, the message gives the reason of the first.
        return Failed("cannot go back to the start: " + AvError(rc));
      }
    }
    // Drops pictures left from before the seek and ends the drained state, so that packets are
    // accepted again. draining_ has to be cleared along with it, or Next would stop at the first
    // request for input.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    return true;
  }

 private:
  bool Failed(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // Turns picture_ into tightly packed RGB rows in the caller's frame, and releases picture_ on
  // each way out. The size must match the one found in Open, which the buffer and the scaler are
  // built for.
  bool Convert(VideoFrame& frame) {
    if (picture_->width != width_ || picture_->height != height_) {
      av_frame_unref(picture_);
      return Failed("the picture size changed inside the stream");
    }
    // Reuses the scaler while its parameters stay the same and replaces it when the pixel format
    // changes.
    scaler_ = sws_getCachedContext(scaler_, width_, height_,
                                   static_cast<AVPixelFormat>(picture_->format), width_, height_,
                                   AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
      av_frame_unref(picture_);
      return Failed("unsupported pixel format");
    }
    frame.width = width_;
    frame.height = height_;
    frame.rgb.resize(static_cast<size_t>(width_) * height_ * 3);
    uint8_t* planes[4] = {frame.rgb.data(), nullptr, nullptr, nullptr};
    // Rows follow each other without padding: 640 pixels take 1920 bytes.
    int pitches[4] = {width_ * 3, 0, 0, 0};
    sws_scale(scaler_, picture_->data, picture_->linesize, 0, height_, planes, pitches);
    const int64_t pts = picture_->best_effort_timestamp;
    // With a time base of 1/90000, a timestamp of 180,000 becomes 2.0 seconds. Without a timestamp
    // the time already in the caller's frame moves on by one picture, 2.00 to 2.04 at 25 per
    // second, so the caller should pass in the frame of the previous call.
    frame.time = pts == AV_NOPTS_VALUE ? frame.time + 1.0 / frameRate_ : pts * timeBase_;
    av_frame_unref(picture_);
    return true;
  }

  MemoryFile file_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* picture_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  int width_ = 0;
  int height_ = 0;
  int audioTracks_ = 0;
  double frameRate_ = 30;
  double duration_ = 0;
  double timeBase_ = 0;
  bool draining_ = false;
  std::string error_;
};

class FfmpegCodecs final : public VideoCodecs {
 public:
  FfmpegCodecs() { av_log_set_level(AV_LOG_QUIET); }  // failures are reported through Open/Next

  Result<std::unique_ptr<VideoDecoder>> Open(std::vector<uint8_t> bytes) override {
    if (bytes.empty()) return Fail("the video file is empty");
    auto decoder = std::make_unique<FfmpegDecoder>();
    if (Status opened = decoder->Open(std::move(bytes)); !opened) return Fail(opened.error());
    return std::unique_ptr<VideoDecoder>(std::move(decoder));
  }
};

}  // namespace
}  // namespace tw::platform::desktop

// C linkage keeps the exported name plain, so it can be looked up by that name. The codecs object
// is made on the first call and belongs to this module: callers must not delete it, nor use it
// after the module is unloaded.
extern "C" __attribute__((visibility("default"))) tw::platform::VideoCodecs* tw_video_codecs() {
  static tw::platform::desktop::FfmpegCodecs codecs;
  return &codecs;
}
