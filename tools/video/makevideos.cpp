// Makes the app's two videos from code and the logo art, at build time:
//   makevideos LOGO_SVG_FOLDER OUT_FOLDER
// writes OUT_FOLDER/Logo.mp4 (the brand sting, 1.6 s) and OUT_FOLDER/StartMenuVideo.mp4 (the main
// menu's night courtyard, an 8 s loop whose last picture leads back into the first).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Paints each video frame in software on a float canvas and encodes the frames into MP4 files.
// MakeLogo and MakeMenu paint the still parts once, copy that canvas for each frame, add the
// moving parts for that moment and hand the result to an Encoder. The encoder turns the canvas
// into 8-bit RGB, then into YUV, and numbers the pictures in the order they arrive, so frames must
// be added in playing order and Finish called after the last. Errors in loading art or encoding
// travel as exceptions to main, which prints them and returns 1.
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kRate = 30;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb Hex(unsigned v) {
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
}
// t is not clamped here, so callers keep it in 0..1; Mix of 0.2 and 0.6 at t = 0.25 gives 0.3.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A picture in linear floats, written out as RGB24.
struct Canvas {
  std::vector<Rgb> px = std::vector<Rgb>(static_cast<size_t>(kWidth) * kHeight);
  // Does no bounds check. Blend, Add and Rect clip first, and other callers must stay inside the
  // canvas themselves.
  Rgb& at(int x, int y) { return px[static_cast<size_t>(y) * kWidth + x]; }
  void Blend(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0) return;
    Rgb& p = at(x, y);
    p = Mix(p, c, std::min(a, 1.f));
  }
  // Adds light instead of covering what is there, so overlapping glows can push a channel above 1.
  // The excess stays in the canvas until ToRgb24 clamps it.
  void Add(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0) return;
    Rgb& p = at(x, y);
    p.r += c.r * a;
    p.g += c.g * a;
    p.b += c.b * a;
  }
  // A soft round glow of radius r around (cx, cy).
  void Glow(float cx, float cy, float r, Rgb c, float strength) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        // Distance is measured from the pixel's centre as a share of the radius. The squared
        // falloff leaves a quarter of the strength at half the radius and reaches zero at the rim
        // without a visible edge.
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
        if (d < 1) Add(x, y, c, strength * (1 - d) * (1 - d));
      }
  }
  void Disc(float cx, float cy, float r, Rgb c, float alpha) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // The clamp smooths the rim over one pixel: with r = 58, a pixel 57.5 from the centre is
        // fully covered, one at 58 half covered and one at 58.5 not at all.
        Blend(x, y, c, alpha * std::clamp(r + 0.5f - d, 0.f, 1.f));
      }
  }
  // x1 and y1 are exclusive, and the bounds are cut to the canvas, so a rectangle may hang over
  // any edge.
  void Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) at(x, y) = c;
  }
  void ToRgb24(std::vector<uint8_t>& out) const {
    out.resize(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
      out[i * 3 + 0] = static_cast<uint8_t>(std::lround(std::clamp(px[i].r, 0.f, 1.f) * 255.f));
      out[i * 3 + 1] = static_cast<uint8_t>(std::lround(std::clamp(px[i].g, 0.f, 1.f) * 255.f));
      out[i * 3 + 2] = static_cast<uint8_t>(std::lround(std::clamp(px[i].b, 0.f, 1.f) * 255.f));
    }
  }
};

// RGBA art rasterised from an SVG at a given height.
struct Art {
  int w = 0, h = 0;
  std::vector<float> rgba;
  static Art FromSvg(const std::filesystem::path& file, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) throw std::runtime_error("cannot read " + file.string());
    // Width 0 lets SDL_image derive the width from the SVG's proportions. The call does not close
    // rw, hence the separate SDL_RWclose.
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 0, height);
    SDL_RWclose(rw);
    if (!raw) throw std::runtime_error("cannot rasterise " + file.string());
    // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A, which is the
    // order rgba is read in by Sample.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    Art art;
    art.w = s->w;
    art.h = s->h;
    art.rgba.resize(static_cast<size_t>(art.w) * art.h * 4);
    for (int y = 0; y < s->h; ++y) {
      // Rows are found through pitch, since a surface may pad its rows beyond w * 4 bytes, while
      // rgba is packed without gaps.
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w * 4; ++x)
        art.rgba[(static_cast<size_t>(y) * art.w) * 4 + x] = row[x] / 255.f;
    }
    SDL_FreeSurface(s);
    return art;
  }
  // Bilinear sample at art pixel coordinates; alpha 0 outside.
  void Sample(float x, float y, Rgb& c, float& a) const {
    // Pixel centres lie at half coordinates, so after this shift x = 10.5 becomes 10 with fx = 0
    // and takes its whole value from column 10.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const int sx = x0 + i, sy = y0 + j;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
        const float* p = &rgba[(static_cast<size_t>(sy) * w + sx) * 4];
        for (int k = 0; k < 3; ++k) acc[k] += p[k] * p[3] * wgt;  // premultiplied
        acc[3] += p[3] * wgt;
      }
    a = acc[3];
    // Divides the alpha back out, because Blend applies it again. Weighting by alpha first keeps
    // the hidden colour of transparent pixels from tinting the art's edges.
    c = a > 0 ? Rgb{acc[0] / a, acc[1] / a, acc[2] / a} : Rgb{};
  }
  // Draws centred at (cx, cy), `scale` times its raster size, with opacity and a light sweep
  // (a bright diagonal band at `sweep`, in 0..1 across the art; outside that range none).
  void Draw(Canvas& canvas, float cx, float cy, float scale, float opacity, float sweep) const {
    const float dw = w * scale, dh = h * scale;
    const int x0 = static_cast<int>(cx - dw / 2), y0 = static_cast<int>(cy - dh / 2);
    // Walks the canvas pixels and maps each one back into the art, so scaling leaves no holes. The
    // extra row and column cover the fraction cut off by the casts, and Sample gives alpha 0 where
    // they miss the art.
    for (int y = y0; y <= y0 + static_cast<int>(dh) + 1; ++y)
      for (int x = x0; x <= x0 + static_cast<int>(dw) + 1; ++x) {
        Rgb c;
        float a;
        const float u = (x + 0.5f - (cx - dw / 2)) / scale, v = (y + 0.5f - (cy - dh / 2)) / scale;
        Sample(u, v, c, a);
        if (a <= 0) continue;
        if (sweep > -0.5f && sweep < 1.5f) {
          // The position runs from 0 at the top left corner to 1 at the bottom right, as (1 +
          // 0.45) / 1.45 = 1. The shine peaks at 0.65 where it equals sweep and is about half that
          // 0.05 away.
          const float band = (u / w + v / h * 0.45f) / 1.45f - sweep;
          const float shine = std::exp(-band * band * 260.f) * 0.65f;
          c = Mix(c, Rgb{1, 1, 1}, shine);
        }
        canvas.Blend(x, y, c, a * opacity);
      }
  }
};

// Starts fast and settles gently: t = 0.5 already gives 0.875. The clamp lets callers pass times
// before the start or after the end of a movement.
float Ease(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

// One encoded MP4 file.
class Encoder {
 public:
  Encoder(const std::filesystem::path& file, int bitrate) {
    if (avformat_alloc_output_context2(&format_, nullptr, "mp4", file.c_str()) < 0)
      throw std::runtime_error("no mp4 muxer");
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("no video encoder");
    stream_ = avformat_new_stream(format_, nullptr);
    ctx_ = avcodec_alloc_context3(codec);
    ctx_->width = kWidth;
    ctx_->height = kHeight;
    ctx_->time_base = AVRational{1, kRate};
    ctx_->framerate = AVRational{kRate, 1};
    // 4:2:0 stores one colour sample for each 2x2 block of pixels, so kWidth and kHeight should
    // stay even.
    ctx_->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx_->gop_size = kRate;
    ctx_->max_b_frames = 0;  // pictures come out in the order they go in
    ctx_->bit_rate = bitrate;
    ctx_->thread_count = 0;
    // MP4 keeps the codec's headers in the container instead of in the stream. The flag must be
    // set before avcodec_open2, and the parameters copied after it, when those headers exist.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) ctx_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::string(codec->name) == "libx264") {
      // These private options belong to libx264 only. With crf set it aims at constant quality,
      // while the MPEG-4 fallback works to bit_rate.
      av_opt_set(ctx_->priv_data, "preset", "medium", 0);
      av_opt_set(ctx_->priv_data, "crf", "20", 0);
    }
    if (avcodec_open2(ctx_, codec, nullptr) < 0) throw std::runtime_error("cannot open encoder");
    avcodec_parameters_from_context(stream_->codecpar, ctx_);
    stream_->time_base = ctx_->time_base;
    if (avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE) < 0)
      throw std::runtime_error("cannot write " + file.string());
    if (avformat_write_header(format_, nullptr) < 0)
      throw std::runtime_error("cannot write header");
    frame_ = av_frame_alloc();
    frame_->format = ctx_->pix_fmt;
    frame_->width = kWidth;
    frame_->height = kHeight;
    av_frame_get_buffer(frame_, 0);
    packet_ = av_packet_alloc();
    scaler_ = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                             SWS_BICUBIC, nullptr, nullptr, nullptr);
  }
  // stream_ is not freed on its own because it belongs to format_. The output is closed before the
  // context that holds its pointer is freed.
  ~Encoder() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&ctx_);
    if (format_) {
      avio_closep(&format_->pb);
      avformat_free_context(format_);
    }
  }
  void Add(const Canvas& canvas) {
    canvas.ToRgb24(rgb_);
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before sws_scale overwrites it.
    av_frame_make_writable(frame_);
    const uint8_t* src[1] = {rgb_.data()};
    const int pitch[1] = {kWidth * 3};
    sws_scale(scaler_, src, pitch, 0, kHeight, frame_->data, frame_->linesize);
    // Counts in units of time_base, so picture 45 is shown at 45 / 30 = 1.5 s.
    frame_->pts = next_++;
    Send(frame_);
  }
  // Call once, after the last Add. The null frame drains pictures the encoder still holds, and the
  // trailer writes the index an MP4 needs to be played; the destructor does neither.
  void Finish() {
    Send(nullptr);
    av_write_trailer(format_);
  }

 private:
  void Send(AVFrame* frame) {
    if (avcodec_send_frame(ctx_, frame) < 0) throw std::runtime_error("encoding failed");
    // One picture may yield no packet yet or several, so this reads until the encoder has nothing
    // ready.
    while (avcodec_receive_packet(ctx_, packet_) == 0) {
      // avformat_write_header may replace the stream's time base. If it chose 1/15360, a timestamp
      // of 1 in 1/30 units would become 512.
      av_packet_rescale_ts(packet_, ctx_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // The muxer takes over the packet's reference and leaves packet_ blank, so the same packet
      // can be used for the next receive.
      av_interleaved_write_frame(format_, packet_);
    }
  }
  AVFormatContext* format_ = nullptr;
  AVCodecContext* ctx_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::vector<uint8_t> rgb_;
  int64_t next_ = 0;
};

void Background(Canvas& c, Rgb inner, Rgb outer) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Each axis is divided by its own size, so the gradient is an ellipse shaped like the
      // picture. The outer colour is reached at a distance of 1 / 1.9, about 0.53.
      const float dx = (x - kWidth / 2.f) / kWidth, dy = (y - kHeight * 0.45f) / kHeight;
      c.at(x, y) = Mix(inner, outer, std::clamp(std::sqrt(dx * dx + dy * dy) * 1.9f, 0.f, 1.f));
    }
}

// The brand sting: the crest grows in, a light sweeps across it, the name appears, all fade out.
void MakeLogo(const std::filesystem::path& art, const std::filesystem::path& out) {
  const Art emblem = Art::FromSvg(art / "emblem.svg", 300);
  const Art wordmark = Art::FromSvg(art / "wordmark.svg", 110);
  Encoder encoder(out, 3'000'000);
  // Multiplying first matters in integer arithmetic: 30 * 16 / 10 is 48 frames, while 16 / 10
  // alone would be 1.
  const int frames = kRate * 16 / 10;
  Canvas base;
  Background(base, Hex(0x2a2166), Hex(0x0b0718));
  for (int f = 0; f < frames; ++f) {
    const float t = static_cast<float>(f) / kRate;
    Canvas c = base;
    const float grow = Ease(t / 0.5f);
    c.Glow(kWidth / 2.f, 250, 260, Hex(0xffc23d), 0.22f * grow);
    // The sweep value goes from -0.3 at 0.45 s to 1.3 at 0.9 s, so the bright band enters and
    // leaves beyond the art's corners. The wordmark's -1 turns the band off.
    emblem.Draw(c, kWidth / 2.f, 250, 0.72f + 0.28f * grow, std::clamp(t / 0.3f, 0.f, 1.f),
                (t - 0.45f) / 0.45f * 1.6f - 0.3f);
    wordmark.Draw(c, kWidth / 2.f, 480, 1.0f, Ease((t - 0.45f) / 0.35f), -1);
    const float fade = std::clamp((t - 1.2f) / 0.3f, 0.f, 1.f);
    // Fades the finished frame as a whole, from 1.2 s to 1.5 s, so the last few frames are black.
    for (auto& p : c.px) p = Mix(p, Rgb{}, fade);
    encoder.Add(c);
  }
  encoder.Finish();
}

// The main menu's background: a night courtyard with a moon, drifting clouds, twinkling stars and
// rising embers. Every moving thing repeats with the loop's period, so the loop has no seam.
void MakeMenu(const std::filesystem::path& out) {
  constexpr double kPeriod = 8.0;
  const int frames = static_cast<int>(kPeriod * kRate);
  // The fixed seed repeats the same scene on each run. Stars and embers draw from this one
  // sequence, so an added or moved draw changes everything after it.
  std::mt19937 random(20261229);
  std::uniform_real_distribution<float> unit(0.f, 1.f);

  Canvas sky;
  for (int y = 0; y < kHeight; ++y) {
    const Rgb row =
        Mix(Hex(0x120c33), Hex(0x4a2b6b), std::pow(y / static_cast<float>(kHeight), 1.6f));
    for (int x = 0; x < kWidth; ++x) sky.at(x, y) = row;
  }
  sky.Glow(860, 150, 330, Hex(0x8c7bd6), 0.35f);
  // Drawn after the glow, because the opaque disc has to cover the glow's bright middle; the two
  // craters then go on top.
  sky.Disc(860, 150, 58, Hex(0xf4ecd2), 1);
  sky.Disc(842, 138, 12, Hex(0xdcd2b6), 0.6f);
  sky.Disc(878, 170, 8, Hex(0xdcd2b6), 0.5f);

  // Far hills and the courtyard wall with its battlements, as silhouettes.
  Canvas front = sky;
  for (int x = 0; x < kWidth; ++x) {
    // The highest the hills can reach is 470 - 40 - 22 = 408, which is below the star field's
    // limit of 380.
    const float hill = 470 - 40 * std::sin(x * 0.006f + 1.2f) - 22 * std::sin(x * 0.017f);
    for (int y = static_cast<int>(hill); y < kHeight; ++y)
      front.at(x, y) = Mix(front.at(x, y), Hex(0x2a1a4a), 0.85f);
  }
  const int wallTop = 520;
  front.Rect(0, wallTop, kWidth, kHeight, Hex(0x140c26));
  for (int x = 0; x < kWidth; x += 64) front.Rect(x, wallTop - 28, x + 36, wallTop, Hex(0x140c26));
  front.Rect(120, 380, 240, kHeight, Hex(0x140c26));  // a tower
  for (int x = 112; x < 248; x += 34) front.Rect(x, 356, x + 20, 382, Hex(0x140c26));
  front.Rect(168, 420, 190, 452, Hex(0xffb347));  // its lit window
  front.Glow(179, 436, 60, Hex(0xffa040), 0.25f);

  struct Star {
    float x, y, phase, size;
    // Whole cycles per loop, 1 to 3. A fraction would leave the star at a different brightness
    // when the loop restarts.
    int speed;
  };
  std::vector<Star> stars(90);
  for (auto& s : stars)
    s = {unit(random) * kWidth, unit(random) * 380, unit(random), 0.6f + unit(random) * 1.1f,
         1 + static_cast<int>(unit(random) * 3)};
  struct Cloud {
    float y, x, width, alpha;
    // Whole crossings per loop, for the same reason: fmod then brings the cloud back to its
    // starting place.
    int laps;
  };
  std::vector<Cloud> clouds = {
      {120, 0.1f, 380, 0.18f, 1}, {220, 0.55f, 520, 0.14f, 1}, {300, 0.3f, 300, 0.12f, 2}};
  struct Ember {
    float x, phase, drift;
    int laps;
  };
  std::vector<Ember> embers(40);
  for (auto& e : embers)
    e = {unit(random) * kWidth, unit(random), 10 + unit(random) * 30,
         1 + static_cast<int>(unit(random) * 2)};

  Encoder encoder(out, 3'500'000);
  for (int f = 0; f < frames; ++f) {
    // The last frame has phase 239 / 240, not 1, so the first picture is not shown twice when the
    // loop restarts.
    const double phase = f / static_cast<double>(frames);  // 0..1 over the loop
    Canvas c = front;
    // Stars behind the silhouettes only: the sky is where the picture still matches the sky.
    for (const auto& s : stars) {
      const float twinkle =
          0.55f + 0.45f * static_cast<float>(std::sin(2 * kPi * (phase * s.speed + s.phase)));
      const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
      if (y < 440) c.Glow(s.x, s.y, 2.5f * s.size, Hex(0xfff6e0), twinkle * 0.9f);
      (void)x;
    }
    for (const auto& cl : clouds) {
      // The centre travels kWidth + width, from half a cloud left of the picture to half a cloud
      // right of it.
      const float x =
          static_cast<float>(std::fmod(cl.x + phase * cl.laps, 1.0)) * (kWidth + cl.width) -
          cl.width / 2;
      for (int k = 0; k < 5; ++k) {
        const float off = (k - 2) * cl.width / 6;
        c.Glow(x + off, cl.y + 6 * std::sin(k * 1.7f), cl.width / 4, Hex(0xb9a6e8), cl.alpha);
        // Draws the puff again one full travel distance to the left, so the cloud's leading puffs
        // already show at the left edge before its centre wraps round.
        if (x + off > kWidth - cl.width / 2)
          c.Glow(x + off - kWidth - cl.width, cl.y + 6 * std::sin(k * 1.7f), cl.width / 4,
                 Hex(0xb9a6e8), cl.alpha);
      }
    }
    for (const auto& e : embers) {
      const double rise = std::fmod(e.phase + phase * e.laps, 1.0);
      // Climbs from 20 pixels below the picture at y = 660 to y = 180.
      const float y = kHeight + 20 - static_cast<float>(rise) * (kHeight * 0.75f);
      const float x = e.x + e.drift * static_cast<float>(std::sin(2 * kPi * (rise * 2 + e.phase)));
      // Zero at both ends of the climb, so the jump from the top back to the bottom happens while
      // the ember is dark.
      const float life = static_cast<float>(std::sin(kPi * rise));
      c.Glow(x, y, 7, Hex(0xffa040), 0.8f * life);
      c.Glow(x, y, 2, Hex(0xfff0c0), 0.9f * life);
    }
    encoder.Add(c);
  }
  encoder.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: makevideos LOGO_SVG_FOLDER OUT_FOLDER\n");
    return 2;
  }
  // Keeps the libraries' progress and information messages out of the build output, leaving
  // errors.
  av_log_set_level(AV_LOG_ERROR);
  try {
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    // Logo.mp4 is finished and closed before the menu video starts, so a failure in MakeMenu
    // leaves it in place.
    MakeLogo(argv[1], out / "Logo.mp4");
    MakeMenu(out / "StartMenuVideo.mp4");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makevideos: %s\n", e.what());
    return 1;
  }
  return 0;
}
