/*
 * Draws small looping GIF animations from plain shapes and puts them, with a JSON document naming
 * them, into a folder. One table of artworks feeds everything: the public list copies its
 * descriptions, and drawing by id looks up an entry there. Encoding then lets that entry paint a
 * single reused canvas frame after frame, while giflib appends its output to a byte vector. Files
 * already in the folder stay as they are, so later runs fill only the gaps.
 */
#include "services/PromoArt.h"

#include <gif_lib.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "services/AtomicFile.h"

namespace Services {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A small picture of palette indices.
struct Canvas {
  int w, h;
  std::vector<GifByteType> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
  // Pixels outside the canvas are dropped, so shapes may hang over an edge, as lanterns entering
  // from below do.
  void Set(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  // The loop bounds are a little wider than the circle because the casts truncate; the distance
  // test alone decides which pixels belong.
  void Disc(double cx, double cy, double r, int c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y)
      for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, c);
  }
  // x1 and y1 are exclusive: a box from 5 to 8 fills columns 5, 6 and 7.
  void Box(int x0, int y0, int x1, int y1, int c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
};

// Palette: 0-15 a vertical sky ramp, then named colours.
enum : int { kWhite = 16, kGold, kEmber, kCyan, kLeaf, kStone, kShadow, kInk, kPink, kColours };

// Returns a map the caller must free with GifFreeMapObject. giflib wants a power of two, so 32
// entries hold the 25 in use.
ColorMapObject* MakePalette(int skyTop, int skyBottom) {
  ColorMapObject* map = GifMakeMapObject(32, nullptr);
  auto channel = [](int rgb, int shift) { return (rgb >> shift) & 0xFF; };
  for (int i = 0; i < 16; ++i) {
    // Dividing by 15 makes entry 0 exactly skyTop and entry 15 exactly skyBottom. For red from 11
    // to 43, entry 5 has t = 1/3 and gives 21.67, cut to 21.
    double t = i / 15.0;
    map->Colors[i].Red =
        static_cast<GifByteType>(channel(skyTop, 16) * (1 - t) + channel(skyBottom, 16) * t);
    map->Colors[i].Green =
        static_cast<GifByteType>(channel(skyTop, 8) * (1 - t) + channel(skyBottom, 8) * t);
    map->Colors[i].Blue =
        static_cast<GifByteType>(channel(skyTop, 0) * (1 - t) + channel(skyBottom, 0) * t);
  }
  // Same order as the enum from kWhite on; a colour added to one needs its place in the other.
  const int named[] = {0xF4EEDC, 0xF2B431, 0xE0553A, 0x4FD0E8, 0x6CC26A,
                       0x8A8FA8, 0x15142A, 0x24213F, 0xF08AB8};
  for (int i = 0; i < kColours - 16; ++i) {
    map->Colors[16 + i].Red = static_cast<GifByteType>(channel(named[i], 16));
    map->Colors[16 + i].Green = static_cast<GifByteType>(channel(named[i], 8));
    map->Colors[16 + i].Blue = static_cast<GifByteType>(channel(named[i], 0));
  }
  return map;
}

// Also wipes the previous frame, since it covers the whole canvas. With 135 rows, rows 0 to 8 get
// index 0 and row 134 gets 2144 / 135 = 15.
void Sky(Canvas& c) {
  for (int y = 0; y < c.h; ++y) c.Box(0, y, c.w, y + 1, y * 16 / c.h);
}

// A courier ship circling a small planet, stars twinkling.
void DrawOrbit(Canvas& c, int frame, int frames) {
  Sky(c);
  for (int i = 0; i < 14; ++i) {
    int x = (i * 53 + 11) % c.w, y = (i * 37 + 7) % (c.h - 20);
    if ((i + frame) % 3 != 0) c.Set(x, y, kWhite);
  }
  double cx = c.w / 2.0, cy = c.h / 2.0 + 6;
  double a = 2 * kPi * frame / frames;
  double sx = cx + std::cos(a) * 78, sy = cy + std::sin(a) * 26;
  // y grows downwards, so a negative sine is the upper half of the orbit, where the planet is
  // painted over the ship.
  bool behind = std::sin(a) < 0;
  auto ship = [&] {
    c.Disc(sx, sy, 7, kGold);
    c.Disc(sx - std::cos(a + kPi / 2) * 3, sy, 3, kInk);
    c.Disc(sx - std::cos(a) * 9, sy - std::sin(a) * 3, 3, kEmber);
  };
  if (behind) ship();
  c.Disc(cx, cy, 34, kLeaf);
  c.Disc(cx - 10, cy - 10, 10, kCyan);
  c.Disc(cx + 14, cy + 8, 7, kCyan);
  if (!behind) ship();
}

// Paper lanterns rising past a dark ridge.
void DrawLanterns(Canvas& c, int frame, int frames) {
  Sky(c);
  for (int i = 0; i < 5; ++i) {
    // With 135 rows the path is 175 long: y runs from 145 down to just above -30, both out of
    // sight, so the wrap never shows. Lantern 4 in frame 15 of 30 has 87.5 + 148 = 235.5, wrapped
    // to 60.5, hence y = 84.5.
    double rise = std::fmod(frame * (c.h + 40.0) / frames + i * 37.0, c.h + 40.0);
    double x = 24 + i * 46 + std::sin((frame + i * 5) * 2 * kPi / frames) * 6;
    double y = c.h + 10 - rise;
    c.Box(static_cast<int>(x) - 7, static_cast<int>(y) - 10, static_cast<int>(x) + 7,
          static_cast<int>(y) + 8, i % 2 ? kEmber : kGold);
    c.Box(static_cast<int>(x) - 3, static_cast<int>(y) - 4, static_cast<int>(x) + 3,
          static_cast<int>(y) + 4, kWhite);
  }
  for (int x = 0; x < c.w; ++x) {
    int top = c.h - 22 - static_cast<int>(10 * std::sin(x / 19.0) + 6 * std::sin(x / 7.0));
    c.Box(x, top, x + 1, c.h, kShadow);
  }
}

// A stone golem hopping along, squashing as it lands.
void DrawGolem(Canvas& c, int frame, int frames) {
  Sky(c);
  c.Box(0, c.h - 24, c.w, c.h, kLeaf);
  double t = static_cast<double>(frame) / frames;
  // The absolute sine gives two hops per loop, touching the ground at t = 0 and 0.5.
  double hop = std::abs(std::sin(2 * kPi * t));
  int squash = hop < 0.2 ? 6 : 0;
  int cx = 40 + static_cast<int>(t * (c.w - 80));
  int feet = c.h - 24 - static_cast<int>(hop * 46);
  int w = 44 + squash, h = 46 - squash;
  const int halfW = w / 2, halfH = h / 2;
  // The shadow stays on the ground and shrinks from radius 18 to 10 as the golem rises.
  c.Disc(cx, c.h - 22, 18 - hop * 8, kShadow);
  c.Box(cx - halfW, feet - h, cx + halfW, feet, kStone);
  c.Box(cx - halfW + 6, feet - h + 10, cx - halfW + 14, feet - h + 18, kCyan);
  c.Box(cx + halfW - 14, feet - h + 10, cx + halfW - 6, feet - h + 18, kCyan);
  c.Box(cx - 8, feet - 14, cx + 8, feet - 10, kInk);
  c.Disc(cx - halfW + 8, feet - halfH + 6, 3, kPink);
  c.Disc(cx + halfW - 8, feet - halfH + 6, 3, kPink);
}

struct Art {
  PromoGif gif;
  int frames;
  int centiseconds;
  int skyTop, skyBottom;
  void (*draw)(Canvas&, int, int);
};

const std::vector<Art>& Arts() {
  static const std::vector<Art> arts = {
      {{"tw_orbit", "Orbit Courier", 240, 135}, 24, 6, 0x0B0A26, 0x2B2A66, DrawOrbit},
      {{"tw_lanterns", "Lantern Drift", 240, 135}, 30, 8, 0x1B1240, 0x6A3A6E, DrawLanterns},
      {{"tw_golem", "Pebble Golem", 240, 135}, 20, 5, 0x5CA8E0, 0xBFE3F2, DrawGolem},
  };
  return arts;
}

// giflib calls this with pieces of its output; UserData is the vector given to EGifOpen, and
// returning the full length reports success.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Once a step fails, ok stays false and the later drawing steps are skipped; the result is then
// empty.
std::vector<std::uint8_t> Encode(const Art& art) {
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (!gif) return {};
  ColorMapObject* palette = MakePalette(art.skyTop, art.skyBottom);
  bool ok = EGifPutScreenDesc(gif, art.gif.width, art.gif.height, 8, 0, palette) == GIF_OK;
  // Loop for ever.
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
       EGifPutExtensionTrailer(gif) == GIF_OK;
  Canvas canvas(art.gif.width, art.gif.height);
  for (int f = 0; ok && f < art.frames; ++f) {
    art.draw(canvas, f, art.frames);
    // The delay is in hundredths of a second, low byte first: 24 frames of 6 last 1.44 seconds.
    const GifByteType control[] = {0x04, static_cast<GifByteType>(art.centiseconds & 0xFF),
                                   static_cast<GifByteType>(art.centiseconds >> 8), 0};
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, art.gif.width, art.gif.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < art.gif.height; ++y)
      ok = EGifPutLine(gif, canvas.px.data() + static_cast<size_t>(y) * art.gif.width,
                       art.gif.width) == GIF_OK;
  }
  // The close stands before "&& ok" so that it runs after a failure too, because it also releases
  // gif.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(palette);
  return ok ? out : std::vector<std::uint8_t>{};
}

}  // namespace

const std::vector<PromoGif>& DefaultPromoGifs() {
  static const std::vector<PromoGif> gifs = [] {
    std::vector<PromoGif> out;
    for (const Art& art : Arts()) out.push_back(art.gif);
    return out;
  }();
  return gifs;
}

std::vector<std::uint8_t> DrawPromoGif(const std::string& id) {
  for (const Art& art : Arts())
    if (art.gif.id == id) return Encode(art);
  return {};
}

// Stops at the first failure; files written before it remain.
std::string WriteMissingPromo(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  if (!std::filesystem::exists(folder / "router.json")) {
    // "{origin}" stands for this server's address; the route fills it in.
    nlohmann::ordered_json router;
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    for (const PromoGif& gif : DefaultPromoGifs()) ads.push_back(gif.id);
    router["radedidori_voveri"] = {{"version", "1"}, {"ads", ads}};
    // substr(3) cuts the "tw_" prefix, so "tw_orbit" ends the store link as "orbit"; an id must
    // have at least three characters.
    for (const PromoGif& gif : DefaultPromoGifs())
      router[gif.id] = {{"storelink", "market://details?id=net.tuskwarden." + gif.id.substr(3)},
                        {"url", "{origin}/CindralStandalone/Image/cpp/" + gif.id + ".gif"},
                        {"enabled", 1},
                        {"width", gif.width},
                        {"height", gif.height},
                        {"name", gif.name}};
    if (auto e = WriteFileAtomically(folder / "router.json", router.dump(2) + "\n"); !e.empty())
      return e;
  }
  for (const PromoGif& gif : DefaultPromoGifs()) {
    auto path = folder / (gif.id + ".gif");
    if (std::filesystem::exists(path)) continue;
    auto bytes = DrawPromoGif(gif.id);
    if (bytes.empty()) return "cannot draw " + gif.id;
    if (auto e = WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())); !e.empty())
      return e;
  }
  return {};
}

}  // namespace Services
