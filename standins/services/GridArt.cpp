/*
 * Draws the promotion's pictures in memory, encodes them as PNG and writes the metadata document
 * that links to them. DrawGridPicture splits a name into app and shape, lets the app's draw
 * function paint a Picture of that size and passes the pixels to EncodePng. WriteMissingGridPromo
 * builds its links from the same app and shape tables, so the names it writes are names
 * DrawGridPicture understands. The tables are constant and the drawing uses no outside input, so a
 * given name yields the same pixels each time.
 */
#include "services/GridArt.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "services/AtomicFile.h"

namespace Services {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

// Straight-line blend per channel; clamping `t` keeps the result between the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Splits 0xRRGGBB into channels from 0 to 255: 0xF2B431 gives 242, 180, 49.
Rgb Hex(int rgb) {
  return {double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255)};
}

// A picture drawn in a unit square scaled to its shorter side, centred.
class Picture {
 public:
  // Filling with 255 also sets the fourth byte of each pixel, which Put never touches, so the
  // picture stays opaque. The cast comes first so that the product is computed in size_t, not int.
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}

  void Sky(Rgb top, Rgb bottom) {
    // Dividing by h_ - 1 gives the first row exactly `top` and the last exactly `bottom`, which
    // needs at least two rows. It paints every pixel at full strength, so it has to come before
    // the other shapes.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Put(x, y, Mix(top, bottom, double(y) / (h_ - 1)), 1);
  }
  // A soft-edged disc at unit coordinates (0..1 across the shorter side, from the centre).
  void Disc(double ux, double uy, double ur, Rgb c, double alpha = 1) {
    double cx = X(ux), cy = Y(uy), r = ur * Unit();
    // Visits only the box around the disc, one pixel wider for the soft rim. Clipping it to the
    // picture lets shapes hang over the edge, since Put does no bounds check.
    for (int y = std::max(0, int(cy - r) - 1); y <= std::min(h_ - 1, int(cy + r) + 1); ++y)
      for (int x = std::max(0, int(cx - r) - 1); x <= std::min(w_ - 1, int(cx + r) + 1); ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // The rim fades over one pixel: with r = 10, a pixel centre at distance 9.5 is fully
        // covered, at 10 half covered and at 10.5 not at all.
        double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
        if (cover > 0) Put(x, y, c, cover * alpha);
      }
  }
  void Box(double ux0, double uy0, double ux1, double uy1, Rgb c, double alpha = 1) {
    // The right and lower bounds are exclusive and the edges hard, so boxes that share an edge
    // neither overlap nor leave a gap.
    for (int y = std::max(0, int(Y(uy0))); y < std::min(h_, int(Y(uy1))); ++y)
      for (int x = std::max(0, int(X(ux0))); x < std::min(w_, int(X(ux1))); ++x)
        Put(x, y, c, alpha);
  }
  // Ground from the bottom up to a wavy line at height `level` (unit, from the centre).
  void Hills(double level, double wave, double freq, Rgb c) {
    for (int x = 0; x < w_; ++x) {
      double u = (x - w_ / 2.0) / Unit();
      // y grows downwards, so a larger `level` means lower ground. The two sines move the line by
      // at most 1.5 times `wave`. At 1280x720 a level of 0.3 lies at row 360 + 216 = 576 before
      // the waves.
      int top = int(Y(level + wave * std::sin(u * freq) + wave * 0.5 * std::sin(u * freq * 2.7)));
      for (int y = std::max(0, top); y < h_; ++y) Put(x, y, c, 1);
    }
  }
  void Stars(int count, Rgb c) {
    // The fixed seed makes the stars fall alike on every drawing of one size. Unsigned arithmetic
    // wraps by definition, and the shift drops the low bits, which repeat soonest in such a
    // generator.
    std::uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    for (int i = 0; i < count; ++i) {
      int x = static_cast<int>(next() % static_cast<std::uint32_t>(w_));
      // Keeps the stars in the upper two thirds; the max avoids a remainder by zero on a very low
      // picture.
      int y = static_cast<int>(next() % static_cast<std::uint32_t>(std::max(1, h_ * 2 / 3)));
      // The radius is in pixels and cycles through three sizes: 1, 2.44 and 3.88 when the shorter
      // side is 720. Disc expects units, so the next line divides by Unit() again.
      double s = 1 + (i % 3) * Unit() / 500;
      Disc((x - w_ / 2.0) / Unit(), (y - h_ / 2.0) / Unit(), s / Unit(), c, 0.9);
    }
  }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return px_; }
  [[nodiscard]] int width() const { return w_; }
  [[nodiscard]] int height() const { return h_; }

 private:
  double Unit() const { return std::min(w_, h_); }
  // At 1280x720 one unit is 720 pixels, so X(0.5) is 640 + 360 = 1000 and the side edges lie near
  // -0.89 and 0.89. On the square icon they lie at -0.5 and 0.5.
  double X(double u) const { return w_ / 2.0 + u * Unit(); }
  double Y(double u) const { return h_ / 2.0 + u * Unit(); }
  // Moves the three colour bytes towards `c` by the share `a`. The caller must keep x and y inside
  // the picture and `a` within 0 to 1.
  void Put(int x, int y, Rgb c, double a) {
    std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * a);
    p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * a);
    p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * a);
  }
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

void DrawOrbit(Picture& p) {
  p.Sky(Hex(0x0B0A26), Hex(0x2B2A66));
  p.Stars(90, Hex(0xF4EEDC));
  p.Disc(0, 0.04, 0.26, Hex(0x6CC26A));
  p.Disc(-0.07, -0.04, 0.08, Hex(0x4FD0E8));
  p.Disc(0.1, 0.1, 0.05, Hex(0x4FD0E8));
  // Sixty dots, six degrees apart, form a flat ellipse around the large disc's centre. Later
  // shapes cover earlier ones, so the whole ring passes in front of it.
  for (int i = 0; i < 60; ++i) {
    double a = 2 * kPi * i / 60;
    p.Disc(std::cos(a) * 0.42, 0.04 + std::sin(a) * 0.12, 0.008, Hex(0xF2B431), 0.7);
  }
  p.Disc(0.36, 0.1, 0.05, Hex(0xF2B431));
  p.Disc(0.33, 0.1, 0.02, Hex(0x24213F));
  p.Disc(0.42, 0.09, 0.022, Hex(0xE0553A));
}

void DrawLanterns(Picture& p) {
  p.Sky(Hex(0x1B1240), Hex(0x6A3A6E));
  p.Stars(40, Hex(0xF4EEDC));
  for (int i = 0; i < 9; ++i) {
    // x runs from -0.62 to 0.62 in nine steps. The outermost two fall outside a square or portrait
    // picture and are clipped away there.
    double x = -0.62 + i * 0.155, y = -0.2 + std::sin(i * 1.7) * 0.15;
    Rgb body = i % 2 ? Hex(0xE0553A) : Hex(0xF2B431);
    p.Disc(x, y, 0.09, body, 0.25);
    p.Box(x - 0.045, y - 0.06, x + 0.045, y + 0.06, body);
    p.Box(x - 0.02, y - 0.03, x + 0.02, y + 0.03, Hex(0xF4EEDC));
  }
  p.Hills(0.3, 0.05, 9, Hex(0x15142A));
}

void DrawGolem(Picture& p) {
  p.Sky(Hex(0x5CA8E0), Hex(0xBFE3F2));
  p.Disc(0.5, -0.3, 0.12, Hex(0xF4EEDC), 0.8);
  p.Hills(0.28, 0.03, 5, Hex(0x6CC26A));
  // The faint strip must come before the body, whose lower edge covers part of it.
  p.Box(-0.26, 0.27, 0.26, 0.31, Hex(0x15142A), 0.3);
  p.Box(-0.2, -0.16, 0.2, 0.28, Hex(0x8A8FA8));
  p.Box(-0.14, -0.06, -0.06, 0.02, Hex(0x4FD0E8));
  p.Box(0.06, -0.06, 0.14, 0.02, Hex(0x4FD0E8));
  p.Box(-0.08, 0.14, 0.08, 0.18, Hex(0x24213F));
  p.Disc(-0.15, 0.08, 0.025, Hex(0xF08AB8));
  p.Disc(0.15, 0.08, 0.025, Hex(0xF08AB8));
}

void DrawReef(Picture& p) {
  p.Sky(Hex(0x0E5C7A), Hex(0x06283D));
  for (int i = 0; i < 14; ++i)
    p.Disc(-0.55 + i * 0.09, 0.35 - (i % 4) * 0.18, 0.012 + (i % 3) * 0.006, Hex(0xF4EEDC), 0.5);
  p.Hills(0.34, 0.04, 7, Hex(0xE0553A));
  p.Hills(0.4, 0.03, 11, Hex(0xF08AB8));
  p.Disc(-0.02, 0, 0.17, Hex(0xF2B431));
  p.Disc(0.2, 0, 0.09, Hex(0xF2B431));
  // Painted in the sky's upper colour over the disc before it, this one bites a notch into the
  // shape.
  p.Disc(0.25, 0, 0.05, Hex(0x0E5C7A));
  p.Disc(-0.1, -0.04, 0.035, Hex(0xF4EEDC));
  p.Disc(-0.1, -0.04, 0.016, Hex(0x24213F));
}

struct Art {
  GridApp app;
  void (*draw)(Picture&);
};

// The order here is the order of the apps in the document. An id may use only a-z and underscores,
// because the picture route matches nothing else before the hyphen.
const std::vector<Art>& Arts() {
  static const std::vector<Art> arts = {{{"orbit_courier", "Orbit Courier"}, DrawOrbit},
                                        {{"lantern_drift", "Lantern Drift"}, DrawLanterns},
                                        {{"pebble_golem", "Pebble Golem"}, DrawGolem},
                                        {{"reef_runner", "Reef Runner"}, DrawReef}};
  return arts;
}

// The full-screen shapes offered for every app: two landscape screens and a portrait phone.
struct Shape {
  int w, h;
};
// Used both for the links in the document and for the names accepted by DrawGridPicture, so a new
// shape reaches both. The picture route takes sides of two to four digits.
constexpr Shape kShapes[] = {{1280, 720}, {1024, 768}, {720, 1280}};
constexpr int kIconSide = 256;

// Appends one PNG chunk: length, four-byte type, data, checksum. The checksum covers type and data
// but not the length, so `start` is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  auto put32 = [&out](uLong v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  put32(data.size());
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start)));
}

}  // namespace

// `rgba` must hold width * height * 4 bytes; the alpha byte is dropped. A failed compression
// yields an empty vector, which the picture route answers with 404.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      raw.insert(raw.end(), p, p + 3);
    }
  }
  // compressBound gives the worst-case size, so the buffer is large enough. compress2 then
  // overwrites `size` with the bytes used, and the resize cuts off the rest.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  packed.resize(size);
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  // Both sides are written highest byte first, as PNG requires; with the five bytes below, the
  // header is 13 bytes long.
  for (int v : {width, height})
    for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<std::uint8_t>(v >> s));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

const std::vector<GridApp>& DefaultGridApps() {
  static const std::vector<GridApp> apps = [] {
    std::vector<GridApp> out;
    for (const Art& art : Arts()) out.push_back(art.app);
    return out;
  }();
  return apps;
}

std::optional<std::vector<std::uint8_t>> DrawGridPicture(const std::string& name) {
  for (const Art& art : Arts()) {
    // The hyphen is part of the prefix, so an id that merely begins another id cannot claim its
    // pictures.
    if (name.rfind(art.app.id + "-", 0) != 0) continue;
    const std::string shape = name.substr(art.app.id.size() + 1);
    int w = 0, h = 0;
    if (shape == "icon") {
      w = h = kIconSide;
    } else {
      for (Shape s : kShapes)
        if (shape == std::to_string(s.w) + "x" + std::to_string(s.h)) w = s.w, h = s.h;
    }
    // A width still 0 means the shape is unknown: "reef_runner-1024x768" is drawn,
    // "reef_runner-800x600" is not. Only listed sizes are therefore ever allocated.
    if (w == 0) return std::nullopt;
    Picture picture(w, h);
    art.draw(picture);
    return EncodePng(w, h, picture.pixels());
  }
  return std::nullopt;
}

std::string WriteMissingGridPromo(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  // An existing document is left as it is, so edits survive a restart.
  if (std::filesystem::exists(folder / "metadata.json")) return {};
  using Json = nlohmann::ordered_json;
  // "{origin}" stands for this server's address; the route fills it in. Version 1.0 of the app
  // gets every app; 2.0 and later get a set that is switched off.
  Json doc;
  // The values name sections further down, and each entry of "Ads" names an app's section, so
  // these texts must match the keys exactly.
  doc["GridRouter"] = {{"1.0", "grid_classic"}, {"2.0", "grid_paused"}};
  Json names = Json::array();
  for (const GridApp& app : DefaultGridApps()) names.push_back(app.id);
  doc["grid_classic"] = {{"SystemEnabled", 1}, {"FirstAd", "lantern_drift"}, {"Ads", names}};
  doc["grid_paused"] = {{"SystemEnabled", 0}, {"FirstAd", ""}, {"Ads", Json::array()}};
  doc["PressToPlayString"] = {{"default", "PLAY FOR FREE"}, {"en", "PLAY FOR FREE"},
                              {"fr", "JOUER GRATUITEMENT"}, {"it", "GIOCA GRATIS"},
                              {"de", "KOSTENLOS SPIELEN"},  {"es", "JUEGA GRATIS"},
                              {"pt", "JOGUE DE GRAÇA"},     {"ru", "ИГРАТЬ БЕСПЛАТНО"}};
  for (const GridApp& app : DefaultGridApps()) {
    const std::string base = "{origin}/grid/" + app.id;
    Json mains = Json::array();
    for (Shape s : kShapes)
      mains.push_back(
          {{"url", base + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png"},
           {"width", s.w},
           {"height", s.h}});
    std::string store = app.id;
    // Takes the underscores out of the id: "orbit_courier" becomes "orbitcourier" in the store
    // link.
    store.erase(std::remove(store.begin(), store.end(), '_'), store.end());
    doc[app.id] = {
        {"name", app.name},
        {"enabled", 1},
        {"storelink", "market://details?id=net.tuskwarden." + store},
        {"iconimage", {{"url", base + "-icon.png"}, {"width", kIconSide}, {"height", kIconSide}}},
        {"mainimages", mains}};
  }
  return WriteFileAtomically(folder / "metadata.json", doc.dump(2) + "\n");
}

}  // namespace Services
