/*
 * Paints the machine state as one 320 by 240 picture, three bytes a pixel, into the caller's
 * buffer. RenderFrame works on a normalized copy of the game variables and picks either the title
 * scene or the courtyard. The courtyard is painted back to front, so the order of the calls
 * decides what covers what. Drawing goes through Canvas, which clips to the screen and holds the
 * shake offset, while sprites, colours, font and most texts come from the cartridge. Animation
 * follows the frame counter and the timers in the state, so nothing is remembered between
 * pictures.
 */
#include "render.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "game.h"

namespace core {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The picture is drawn top row first in screen terms; Put stores it bottom row first.
struct Canvas {
  // Borrowed from the caller; the pixels take up 320 * 240 * 3 = 230,400 bytes.
  uint8_t* out;
  const Cartridge& cart;
  int ox = 0, oy = 0;  // screen shake

  // The cast to unsigned turns a negative coordinate into a huge one, so one comparison clips both
  // edges. Row 0 is stored last, from byte 239 * 960 = 229,440.
  void Put(int x, int y, Rgb c) {
    if (unsigned(x) >= unsigned(kScreenW) || unsigned(y) >= unsigned(kScreenH)) return;
    uint8_t* p = out + (size_t(kScreenH - 1 - y) * kScreenW + size_t(x)) * 3;
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  // Scales the colour already there, so it must come after the pixels it darkens: 200 at 1/2
  // becomes 100. den must not be 0.
  void Shade(int x, int y, int num, int den) {
    if (unsigned(x) >= unsigned(kScreenW) || unsigned(y) >= unsigned(kScreenH)) return;
    uint8_t* p = out + (size_t(kScreenH - 1 - y) * kScreenW + size_t(x)) * 3;
    for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::min(255, p[i] * num / den));
  }
  // Adds the same amount to each channel and stops at 255, which washes colours out toward white.
  void Lift(int x, int y, int amount) {
    if (unsigned(x) >= unsigned(kScreenW) || unsigned(y) >= unsigned(kScreenH)) return;
    uint8_t* p = out + (size_t(kScreenH - 1 - y) * kScreenW + size_t(x)) * 3;
    for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::min(255, p[i] + amount));
  }
  void Fill(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, c);
  }
  void ShadeRect(int x0, int y0, int w, int h, int num, int den) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Shade(x, y, num, den);
  }
  // A soft oval shadow under a sprite standing at (cx, cy).
  void Shadow(int cx, int cy, int rx) {
    // With rx = 6 the middle row is 13 pixels wide and the outer rows 5, since there x * x * 4 /
    // 36 must round down to 0. rx is a divisor, so it must not be 0.
    cx += ox, cy += oy;
    for (int y = -2; y <= 2; ++y)
      for (int x = -rx; x <= rx; ++x)
        if (x * x * 4 / (rx * rx) + y * y <= 4) Shade(cx + x, cy + y, 2, 3);
  }

  enum { kFlip = 1, kSwap = 2, kWhite = 4, kDark = 8, kNoShake = 16 };
  // Sprite centred on (cx, cy).
  void Blit(SpriteId id, int cx, int cy, int flags = 0, int scale = 1) {
    const Sprite& s = cart.sprites[id];
    if (!(flags & kNoShake)) cx += ox, cy += oy;
    // A sprite 16 pixels wide centred on 8 covers columns 0 to 15.
    const int x0 = cx - s.w * scale / 2, y0 = cy - s.h * scale / 2;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        uint8_t i = s.px[size_t(y) * size_t(s.w) + size_t((flags & kFlip) ? s.w - 1 - x : x)];
        // Palette index 0 is transparent.
        if (!i) continue;
        // The swap works on the index, before the palette lookup; white and dark then act on the
        // resulting colour.
        if (flags & kSwap) i = cart.swap2[i];
        auto& p = cart.palette[i];
        Rgb c{p[0], p[1], p[2]};
        if (flags & kWhite) c = {255, 255, 255};
        // Blue is only halved while red and green drop to a third, which gives the dark copy a
        // cold tint.
        if (flags & kDark) c = {uint8_t(c.r / 3), uint8_t(c.g / 3), uint8_t(c.b / 2)};
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) Put(x0 + x * scale + sx, y0 + y * scale + sy, c);
      }
  }

  // Six columns a character, five for the glyph and one for the gap, so TUSK at scale 4 is 96
  // pixels wide.
  static int Width(std::string_view text, int scale) { return int(text.size()) * 6 * scale; }
  // The font is indexed for codes 32 to 95: lower case is folded to capitals and anything else
  // becomes a space, which also keeps the index in range. Bit 4 of a row is its left column.
  void Glyph(char ch, int x, int y, Rgb c, int scale, Rgb bottom) {
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
    if (ch < 32 || ch > 95) ch = ' ';
    const auto& g = cart.font[size_t(ch - 32)];
    for (int row = 0; row < 7; ++row) {
      // A vertical blend from c to bottom gives the big letters their metal sheen.
      Rgb k{uint8_t(c.r + (bottom.r - c.r) * row / 6), uint8_t(c.g + (bottom.g - c.g) * row / 6),
            uint8_t(c.b + (bottom.b - c.b) * row / 6)};
      for (int col = 0; col < 5; ++col)
        if (g[size_t(row)] & (0x10 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, k);
    }
  }
  // Text with a dark outline (scale > 1) or a drop shadow, left edge at x.
  void Text(std::string_view text, int x, int y, Rgb c, int scale = 1, Rgb bottom = {0, 0, 0},
            bool blend = false) {
    const Rgb dark{12, 14, 36};
    // Without blend both ends are c and the letter is flat. From gold to orange, green runs from
    // 216 in the top row to 120 in the last and passes 168 in row 3.
    const Rgb b = blend ? bottom : c;
    for (size_t i = 0; i < text.size(); ++i) {
      const int gx = x + int(i) * 6 * scale;
      // Twelve dark copies go down before the letter itself. At scale 3 they reach 2 pixels to
      // each side, less than the 3-pixel gap, so the next letter's outline does not cut into this
      // one.
      if (scale > 1) {
        for (int dy = -1; dy <= 2; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            Glyph(text[i], gx + dx * scale / 2 + dx, y + dy, dark, scale, dark);
      } else {
        Glyph(text[i], gx + 1, y + 1, dark, 1, dark);
      }
      Glyph(text[i], gx, y, c, scale, b);
    }
  }
  void Centered(std::string_view text, int y, Rgb c, int scale = 1, Rgb bottom = {0, 0, 0},
                bool blend = false) {
    // Text wider than the screen gets a negative x and is clipped at both edges.
    Text(text, (kScreenW - Width(text, scale)) / 2, y, c, scale, bottom, blend);
  }
};

// The clamp keeps the result at two characters: 7 gives 07 and 250 gives 99.
std::string TwoDigits(int v) {
  v = std::clamp(v, 0, 99);
  return {char('0' + v / 10), char('0' + v % 10)};
}

// A line of text put together on the stack, so that drawing a frame needs no heap. Longer than
// any line that fits the screen; anything past that is dropped.
class Line {
 public:
  Line& operator<<(std::string_view text) {
    const size_t n = std::min(text.size(), sizeof buf_ - size_);
    std::memcpy(buf_ + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  Line& operator<<(int v) {
    char digits[12];
    int n = 0;
    const bool negative = v < 0;
    // Negating as unsigned also works for the lowest int, whose positive value does not fit an
    // int. The digits come out last first and are turned round below; with the sign there are at
    // most 11.
    unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
    do digits[n++] = char('0' + u % 10);
    while (u /= 10);
    if (negative) digits[n++] = '-';
    char text[12];
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    return *this << std::string_view(text, size_t(n));
  }
  // The view points into this object. As an argument it is valid until the call ends, but it must
  // not be kept after the Line is gone.
  operator std::string_view() const { return {buf_, size_}; }

 private:
  char buf_[160];
  size_t size_ = 0;
};

constexpr Rgb kWhiteText{248, 248, 248}, kGold{252, 216, 64}, kOrange{248, 120, 32},
    kIce{136, 200, 248}, kRed{240, 72, 56}, kBlue{96, 144, 255}, kGreen{96, 216, 96};

// The shift rounds down, also below zero: 256 and 511 both give 1, and -1 gives -1.
int Px(int32_t q) { return int(q >> 8); }

void DrawArena(Canvas& cv, const GameVars& g) {
  // Courtyard snow, the keep's wall with its gate along the top, low walls at the sides.
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileCols; ++c) {
      // Any byte picks one of three snow tiles, which must follow one another in SpriteId from
      // kSnow0.
      const int t = g.tiles[r][c] % 3;
      cv.Blit(SpriteId(kSnow0 + t), c * 16 + 8, 52 + r * 16 + 8);
    }
  for (int c = 0; c < kTileCols; ++c) cv.Blit(kWallTile, c * 16 + 8, 44);
  cv.Blit(kGate, 160, 44);
  for (int y = 52; y < 240; ++y) {
    const bool gate = y >= 124 && y < 150;
    // These columns use plain screen positions, so the side walls stand still while the tiles
    // shake. Outside the gate their six pixels hide the shake's shift of two.
    for (int x = 0; x < 6; ++x) {
      if (gate) {
        cv.Shade(x, y, 1, 2), cv.Shade(kScreenW - 1 - x, y, 1, 2);
        continue;
      }
      const Rgb stone = ((y / 8 + x / 3) & 1) ? Rgb{104, 112, 136} : Rgb{80, 88, 112};
      cv.Put(x, y, stone), cv.Put(kScreenW - 1 - x, y, stone);
    }
  }
  cv.ShadeRect(6, 52, kScreenW - 12, 3, 3, 4);  // the wall's shadow on the snow
}

// Rows 0 to 36 are painted opaque after the scene, so whatever was drawn there does not show
// through. The first player's block starts at x = 6, the second's at 242.
void DrawHud(Canvas& cv, const GameVars& g, int frame) {
  cv.Fill(0, 0, kScreenW, 17, Rgb{10, 14, 48});  // a plain band above the rows always shown
  for (int y = 17; y < 36; ++y)
    cv.Fill(0, y, kScreenW, 1, Rgb{uint8_t(10 + (y - 17) / 2), uint8_t(14 + (y - 17)), 48});
  cv.Fill(0, 36, kScreenW, 1, Rgb{60, 90, 180});
  const std::string& join = cv.cart.texts[kTextJoin];
  for (int p = 0; p < kPlayers; ++p) {
    const Player& pl = g.players[p];
    const Rgb tag = p == 0 ? kBlue : kGreen;
    const int x = p == 0 ? 6 : kScreenW - 6 - 72;
    if (!pl.joined) {
      // The invitation shows for 24 frames and hides for 24. The second player's is set against
      // the right edge by its own width.
      if (g.mode == kModePlay && (frame / 24) % 2 == 0)
        cv.Text(join, p == 0 ? 6 : kScreenW - 6 - Canvas::Width(join, 1), 24, tag);
      continue;
    }
    cv.Text(p == 0 ? "1P" : "2P", x, 19, tag);
    cv.Text(TwoDigits(pl.score), x + 16, 19, kWhiteText);
    // Five icons at most: the fifth life is centred on x + 40, just short of the horns, which
    // start at x + 48.
    for (int i = 0; i < std::min<int>(pl.lives, 5); ++i)
      cv.Blit(kIconLife, x + 4 + i * 9, 31, Canvas::kNoShake);
    for (int i = 0; i < std::min<int>(pl.bombs, 5); ++i)
      cv.Blit(kIconHorn, x + 48 + i * 9, 31, Canvas::kNoShake);
  }
}

// high is a plain number here; RenderFrame has already converted it from BCD.
void DrawHudCentre(Canvas& cv, const GameVars& g, int high) {
  cv.Centered(Line() << cv.cart.texts[kTextWave] << " " << TwoDigits(g.wave), 19, kGold);
  cv.Centered(Line() << cv.cart.texts[kTextHigh] << " " << TwoDigits(high), 28, kIce);
}

// Later groups cover earlier ones, with effects on top. Blit and Shadow add the shake themselves;
// Fill and Text do not, so sparks and score pops add cv.ox and cv.oy by hand.
void DrawActors(Canvas& cv, const GameVars& g, int frame) {
  for (auto& k : g.pickups) {
    if (k.type >= kPickupTypes) continue;
    // In its last 120 frames a pickup blinks, four frames hidden and four shown.
    if (k.life < 120 && (k.life / 4) % 2) continue;
    // Indexed by type, so the order must match PickupType.
    static constexpr SpriteId kArt[kPickupTypes] = {kFishSprite, kHornSprite, kHeartSprite};
    cv.Shadow(Px(k.x), Px(k.y) + 7, 5);
    cv.Blit(kArt[k.type], Px(k.x), Px(k.y) + Sine(unsigned(frame)) / 100);
  }
  for (auto& e : g.enemies) {
    // Free slots hold 0xFF and fail this test together with any unknown type.
    if (e.type >= kEnemyTypes) continue;
    const int x = Px(e.x), y = Px(e.y);
    const int flags = (e.vx < 0 ? Canvas::kFlip : 0) | (e.flash ? Canvas::kWhite : 0);
    switch (e.type) {
      case kCrab:
        cv.Shadow(x, y + 7, 6);
        cv.Blit((e.age / 8) % 2 ? kCrab1 : kCrab0, x, y, flags & ~Canvas::kFlip);
        break;
      case kGull:
        cv.Shadow(x, y + 12, 4);
        cv.Blit((e.age / 6) % 2 ? kGull1 : kGull0, x, y, flags);
        break;
      case kBrute:
        cv.Shadow(x, y + 8, 7);
        cv.Blit((e.age / 12) % 2 ? kBrute1 : kBrute0, x, y, flags);
        break;
      case kWisp:
        cv.Blit((e.age / 5) % 2 ? kWisp1 : kWisp0, x, y, flags);
        break;
      case kBoss:
        cv.Shadow(x, y + 16, 14);
        // The boss is drawn with the brute's sprites at double size and in the swapped colours.
        cv.Blit((e.age / 12) % 2 ? kBrute1 : kBrute0, x, y, flags | Canvas::kSwap, 2);
        break;
      default:
        break;
    }
  }
  for (int p = 0; p < kPlayers; ++p) {
    const Player& pl = g.players[p];
    if (!pl.joined || !pl.lives || pl.respawn) continue;
    // Flickers, three frames hidden and three drawn, for as long as invulnerable counts.
    if (pl.invulnerable && (pl.invulnerable / 3) % 2) continue;
    const int x = Px(pl.x), y = Px(pl.y);
    const bool step = (pl.walk / 8) % 2;
    // The side view serves six directions: facings 1 to 3 use it as it is and 5 to 7 mirror it.
    // Only straight up (0) and straight down (4) have their own art.
    SpriteId art = step ? kHeroSide1 : kHeroSide0;
    int flags = p == 1 ? Canvas::kSwap : 0;
    if (pl.facing == 0) art = step ? kHeroUp1 : kHeroUp0;
    if (pl.facing == 4) art = step ? kHeroDown1 : kHeroDown0;
    if (pl.facing >= 5) flags |= Canvas::kFlip;
    cv.Shadow(x, y + 8, 7);
    if (pl.dashTime) {
      // One step opposite to each facing: 2, to the right, gives (-1, 0), so the dark copy trails
      // 8 pixels to the left, underneath the hero. facing must be in 0..7 here.
      static constexpr int kBackX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
      static constexpr int kBackY[8] = {1, 1, 0, -1, -1, -1, 0, 1};
      cv.Blit(art, x + kBackX[pl.facing] * 8, y + kBackY[pl.facing] * 8, flags | Canvas::kDark);
    }
    cv.Blit(art, x, y, flags);
  }
  for (auto& s : g.shots)
    if (s.live) cv.Blit(kBolt, Px(s.x), Px(s.y), s.owner == 1 ? Canvas::kSwap : 0);
  for (auto& o : g.orbs)
    if (o.live) cv.Blit(kOrb, Px(o.x), Px(o.y), (frame / 4) % 2 ? Canvas::kWhite : 0);
  for (auto& e : g.effects) {
    const int x = Px(e.x), y = Px(e.y);
    // Ages 0 to 5, 6 to 11 and 12 onward pick the three explosion sprites, which must be
    // consecutive from kBoom0.
    if (e.kind == 1) cv.Blit(SpriteId(kBoom0 + std::min(2, e.age / 6)), x, y);
    if (e.kind == 2) {
      static constexpr Rgb kSpark[4] = {
          {248, 136, 32}, {248, 224, 64}, {255, 255, 255}, {136, 200, 248}};
      cv.Fill(x + cv.ox, y + cv.oy, 2, 2, kSpark[e.value & 3]);
    }
    if (e.kind == 3) cv.Text(Line() << "+" << e.value % 100, x - 6 + cv.ox, y + cv.oy, kGold);
  }
}

void DrawBanners(Canvas& cv, const GameVars& g, int frame) {
  if (g.mode == kModePlay && g.spawnWait && g.waveTime < 150) {
    bool boss = false;
    for (auto& e : g.enemies) boss |= e.type == kBoss;
    // True both while the boss waits to spawn and once it is on the field, so the warning does not
    // turn into the ordinary text when it appears.
    const bool bossWave = g.toSpawn[kBoss] > 0 || boss;
    cv.ShadeRect(0, 104, kScreenW, 46, 1, 2);
    cv.Centered(Line() << cv.cart.texts[kTextWave] << " " << int(g.wave), 108, kGold, 3, kOrange,
                true);
    if (bossWave && (frame / 8) % 2 == 0) cv.Centered(cv.cart.texts[kTextBoss], 136, kRed);
    if (!bossWave) cv.Centered(cv.cart.texts[kTextReady], 136, kIce);
  }
  if (g.mode == kModePlay && g.clearTime) {
    cv.ShadeRect(0, 112, kScreenW, 30, 1, 2);
    cv.Centered(cv.cart.texts[kTextClear], 118, kIce, 2, kWhiteText, true);
  }
  for (auto& e : g.enemies) {
    if (e.type != kBoss) continue;
    // Four pixels for each point in the low seven bits of hp, full from 50 up: 20 gives 80 pixels,
    // 60 still gives 200.
    const int w = std::min(200, (e.hp & 0x7F) * 4);
    cv.Fill(60, 56, 200, 4, Rgb{40, 16, 24});
    cv.Fill(60, 56, w, 4, kRed);
  }
  if (g.mode == kModeOver) {
    cv.ShadeRect(0, 37, kScreenW, kScreenH - 37, 1, 2);
    cv.Centered(cv.cart.texts[kTextOver], 100, kRed, 3, kOrange, true);
    for (int p = 0; p < kPlayers; ++p)
      if (g.players[p].joined)
        cv.Centered(Line() << (p ? "2P " : "1P ") << TwoDigits(g.players[p].score), 136 + p * 12,
                    p ? kGreen : kBlue);
  }
}

void DrawTitle(Canvas& cv, const GameVars& g, int high, int record, int frame) {
  // Night sky over the keep, the snowfield below.
  for (int y = 0; y < 150; ++y)
    cv.Fill(0, y, kScreenW, 1,
            Rgb{uint8_t(8 + y / 6), uint8_t(10 + y / 3), uint8_t(40 + y * 2 / 3)});
  for (int i = 0; i < 60; ++i) {
    // A multiplicative hash scatters the stars, yet puts them in the same places in every picture
    // without any stored state. Those below row 149 are covered by the snowfield.
    const uint32_t h = uint32_t(i) * 2654435761u;
    const int x = int(h % 320), y = int((h >> 12) % 140) + 17;
    // Each star goes dark for 16 frames out of every 112, at a moment that depends on i.
    if (((frame / 16 + i) % 7) != 0) cv.Put(x, y, Rgb{200, 210, 255});
  }
  for (int y = -13; y <= 13; ++y)
    for (int x = -13; x <= 13; ++x)
      if (x * x + y * y <= 169) cv.Put(268 + x, 52 + y, Rgb{248, 240, 200});
  // A second disc, shifted by (5, -3), repaints part of the moon in the sky's colours and leaves a
  // crescent. It repeats the formula of the sky gradient, so the two must change together or the
  // disc will show.
  for (int y = -13; y <= 13; ++y)
    for (int x = -13; x <= 13; ++x)
      if (x * x + y * y <= 169 && (x - 5) * (x - 5) + (y + 3) * (y + 3) <= 110)
        cv.Put(268 + x, 52 + y,
               Rgb{uint8_t(8 + (52 + y) / 6), uint8_t(10 + (52 + y) / 3),
                   uint8_t(40 + (52 + y) * 2 / 3)});
  cv.Blit(kKeep, 230, 126, 0, 2);
  // Painted after the keep, so the snow hides any part of it that reaches below row 149.
  for (int y = 150; y < kScreenH; ++y)
    cv.Fill(0, y, kScreenW, 1, y < 153 ? Rgb{184, 200, 224} : Rgb{232, 240, 248});
  for (int x = 0; x < kScreenW; x += 2)
    if (Sine(unsigned(x)) > 200) cv.Put(x, 153 + (x % 5), Rgb{184, 200, 224});

  cv.Centered("TUSK", 22, kGold, 4, kOrange, true);
  cv.Centered("WARDEN", 56, kGold, 4, kOrange, true);
  cv.Centered(cv.cart.texts[kTextClassic], 92, kIce, 2, kWhiteText, true);

  // Moves up to two pixels either way, with a full turn in 128 frames.
  const int bob = Sine(unsigned(frame / 2)) / 128;
  cv.Shadow(74, 160, 18);
  cv.Blit(kHeroDown0, 74, 136 + bob, Canvas::kNoShake, 3);
  cv.Blit(kCrab0, 128, 152, 0, 2);
  cv.Blit((frame / 8) % 2 ? kGull1 : kGull0, 150 + Sine(unsigned(frame / 3)) / 16, 122, 0, 1);

  // The frame counter may be in the dark half of the blink when the title opens, so the prompt is
  // held on for its first 30 frames.
  if ((frame / 30) % 2 == 0 || g.modeTime < 30)
    cv.Centered(cv.cart.texts[kTextPress], 172, kWhiteText, 2, kIce, true);
  cv.Centered(Line() << cv.cart.texts[kTextHigh] << " " << TwoDigits(high) << "   "
                     << cv.cart.texts[kTextRecord] << " " << TwoDigits(record),
              194, kGold);
  cv.Centered(cv.cart.texts[kTextHelp], 208, Rgb{64, 80, 140});
  cv.Centered(cv.cart.texts[kTextPlayers], 220, Rgb{64, 80, 140});

  // Snow falls over everything, drifting with the frame count alone.
  for (int i = 0; i < 48; ++i) {
    // Odd flakes are two pixels wide and fall a pixel a frame; even ones have half the size and
    // speed. A negative Sine wraps in the cast, but h is at least 283,521, so adding it in
    // unsigned arithmetic still subtracts as intended.
    const uint32_t h = uint32_t(i + 7) * 40503u;
    const int x =
        int((h + uint32_t(frame) * (1 + i % 3) / 4 + uint32_t(Sine(unsigned(frame / 4 + i)) / 40)) %
            320);
    const int y = int((h / 320 + uint32_t(frame) * (1 + i % 2) / 2) % 224) + 17;
    cv.Fill(x, y, 1 + i % 2, 1 + i % 2, Rgb{240, 244, 255});
  }
}

}  // namespace

// out must have room for kFrameBytes. The state itself is not changed, and record matters only on
// the title.
void RenderFrame(const Machine& m, const Cartridge& cart, int record, uint8_t* out) {
  // A state from outside is drawn as soon as it is taken, before a frame of play has brought
  // its fields into range: draw it as that frame would see it.
  GameVars g = m.ram.game;
  Normalize(g);
  // Dropping the top bit keeps the int from going negative, so the remainders taken from it stay
  // in their expected ranges.
  const int frame = int(m.ram.frame & 0x7FFFFFFF);
  const int high = FromBcd(m.ram.highScore);
  Canvas cv{out, cart};
  std::memset(out, 0, size_t(kFrameBytes));
  if (g.mode == kModeTitle) {
    // The larger of the two is shown as the record, so it does not read lower than the high score
    // beside it.
    DrawTitle(cv, g, high, std::max(record, high), frame);
    return;
  }
  // The offset changes sides every 2 frames across and every 4 frames down.
  if (g.shake) cv.ox = (frame & 2) ? 2 : -2, cv.oy = (frame & 4) ? 1 : -1;
  DrawArena(cv, g);
  cv.ox = cv.oy = 0;
  if (g.shake) cv.ox = (frame & 2) ? 2 : -2, cv.oy = (frame & 4) ? 1 : -1;
  DrawActors(cv, g, frame);
  cv.ox = cv.oy = 0;
  // Comes after the actors and before the banners, so it lights the scene but not the text. A
  // flash of 10 adds 60 to each channel.
  if (g.flash)
    for (int y = 37; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) cv.Lift(x, y, g.flash * 6);
  DrawBanners(cv, g, frame);
  DrawHud(cv, g, frame);
  DrawHudCentre(cv, g, high);
}

}  // namespace core
