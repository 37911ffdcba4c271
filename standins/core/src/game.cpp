/*
 * Simulates the game one frame at a time, with its changing state inside the Machine block and its
 * tuning read from the cartridge. PowerOn builds a fresh block; StepFrame brings the values into
 * range, runs the current mode, then ages effects and advances the music. During play the wardens
 * move first, then raiders, shots and pickups, and last comes the check for the end of the wave or
 * game. Chance comes from a seed in the block, so equal blocks, pads and cartridges give equal
 * frames. Raiders, shots, orbs, pickups and effects live in fixed arrays, and a newcomer that
 * finds no free slot is dropped.
 */
#include "game.h"

#include <algorithm>
#include <cstring>

namespace core {
namespace {

// Play area for sprite centres, in pixels; the HUD and the wall lie above it. The warden's feet
// stay above the bottom rows that some picture layouts leave off screen (render.h).
constexpr int kMinX = 14, kMaxX = 306, kMinY = 62, kMaxY = 222;
constexpr int32_t kQ = 256;  // 1/256 pixel per unit
// Marks an empty raider or pickup slot, since zero is a valid type there. Shots, orbs and effects
// use zero for empty instead.
constexpr uint8_t kFree = 0xFF;

// Unit vectors of the eight facings (clockwise from up), in 1/256.
constexpr int kDirX[8] = {0, 181, 256, 181, 0, -181, -256, -181};
// The diagonals use 181, about 256 divided by the square root of 2, so a diagonal step is as long
// as a straight one. Y grows downwards.
constexpr int kDirY[8] = {-256, -181, 0, 181, 256, 181, 0, -181};

// A quarter of a sine wave in 1/256, 16 steps to the right angle.
constexpr int kQuarterSine[17] = {0,   25,  50,  74,  98,  121, 142, 162, 181,
                                  198, 213, 226, 237, 245, 251, 255, 256};
}  // namespace

// A full turn is 64 steps, and adding 16 to the phase gives the cosine. The top two bits choose
// the quarter and the low four the entry, read backwards in odd quarters: phase 20 is quarter 1,
// entry 16 - 4 = 12, so 237.
int Sine(unsigned phase) {
  phase &= 63;
  int q = int(phase & 15), v;
  switch (phase >> 4) {
    case 0:
      v = kQuarterSine[q];
      break;
    case 1:
      v = kQuarterSine[16 - q];
      break;
    case 2:
      v = -kQuarterSine[q];
      break;
    default:
      v = -kQuarterSine[16 - q];
      break;
  }
  return v;
}

namespace {

// Finds the root rounded down, one binary digit at a time from the highest. For 10, bit starts at
// 4, leaving v = 6 and r = 4; then bit 1 fits (6 >= 5) and r becomes 3. Zero gives 0.
uint32_t Isqrt(uint32_t v) {
  uint32_t r = 0, bit = 1u << 30;
  while (bit > v) bit >>= 2;
  while (bit) {
    if (v >= r + bit) {
      v -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  return r;
}

struct Ctx {
  Machine& m;
  GameVars& g;
  const Cartridge& cart;

  uint32_t Rand() {
    // A xorshift generator can never leave zero, so a zero seed is replaced. Each draw moves the
    // seed on, so adding or removing one changes all the later outcomes.
    uint32_t x = m.ram.seed ? m.ram.seed : 0x2545F491u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m.ram.seed = x;
    return x;
  }
  // Yields 0 to n - 1; for n of zero or less it yields 0 without moving the seed.
  int Rand(int n) { return n > 0 ? int(Rand() % uint32_t(n)) : 0; }
  int Rule(RuleId id) const { return cart.rules[id]; }

  // Buttons of one pad as bits: A, B, C, up, down, left, right, START.
  unsigned Buttons(int p) const {
    const uint8_t* pad = m.ram.pads[p];
    auto on = [&](int k) { return pad[k] != 0; };
    unsigned b = 0;
    if (on(kA)) b |= 1;
    if (on(kB)) b |= 2;
    if (on(kC)) b |= 4;
    if (on(kUp)) b |= 8;
    if (on(kDown)) b |= 16;
    if (on(kLeft)) b |= 32;
    if (on(kRight)) b |= 64;
    if (on(kStart)) b |= 128;
    return b;
  }
};

}  // namespace

// Later code uses facing, type and kind as table indexes without checking them, so this must run
// before anything else in a frame. Raiders and pickups of unknown type become empty slots.
void Normalize(GameVars& g) {
  // The range has to include the spot at -60 pixels where a warden without lives is parked, and
  // the raiders' range outside the screen.
  auto clampPos = [](int32_t& v) { v = std::clamp<int32_t>(v, -64 * kQ, 400 * kQ); };
  if (g.mode > kModeOver) g.mode = kModeTitle;
  for (auto& p : g.players) {
    clampPos(p.x), clampPos(p.y);
    p.facing &= 7;
    p.lives = std::min<uint8_t>(p.lives, 9);
    p.bombs = std::min<uint8_t>(p.bombs, 9);
    p.score = std::min<uint8_t>(p.score, 99);
    p.joined = p.joined ? 1 : 0;
  }
  for (auto& e : g.enemies) {
    if (e.type >= kEnemyTypes) e.type = kFree;
    clampPos(e.x), clampPos(e.y);
    e.vx = int16_t(std::clamp<int>(e.vx, -2048, 2048));
    e.vy = int16_t(std::clamp<int>(e.vy, -2048, 2048));
  }
  for (auto& s : g.shots) clampPos(s.x), clampPos(s.y);
  for (auto& s : g.orbs) clampPos(s.x), clampPos(s.y);
  for (auto& s : g.orbs) s.live = s.live ? 1 : 0;
  for (auto& k : g.pickups) {
    if (k.type >= kPickupTypes) k.type = kFree;
    clampPos(k.x), clampPos(k.y);
  }
  for (auto& e : g.effects) {
    if (e.kind > 3) e.kind = 0;
    clampPos(e.x), clampPos(e.y);
  }
}

namespace {

// Takes the first slot that is empty or already plays this sound, otherwise the one that has
// played longest. With three other sounds aged 5, 30 and 12, the second slot is replaced.
void PlaySfx(GameVars& g, Sfx id) {
  int slot = 0;
  for (int i = 0; i < kSfxSlots; ++i) {
    if (g.sound.sfx[i] == id || g.sound.sfx[i] == kSfxNone) {
      slot = i;
      break;
    }
    if (g.sound.sfxAge[i] > g.sound.sfxAge[slot]) slot = i;
  }
  g.sound.sfx[slot] = id;
  g.sound.sfxAge[slot] = 0;
}

void PlaySong(Ctx& c, uint8_t song) {
  SoundRegs& s = c.g.sound;
  // Makes repeated requests harmless: the title mode asks for its song on each idle frame without
  // restarting it.
  if (s.song == song && !s.songDone) return;
  // Restarts the sequencer from its first notes but carries the sound effects over, so a change of
  // song does not cut them off.
  s = SoundRegs{song,
                0,
                0,
                {},
                {},
                {},
                {s.sfx[0], s.sfx[1], s.sfx[2]},
                {s.sfxAge[0], s.sfxAge[1], s.sfxAge[2]}};
  if (song >= kSongCount) return;
  for (int ch = 0; ch < 3; ++ch) {
    auto& events = c.cart.songs[song].channels[size_t(ch)];
    s.left[ch] = events.empty() ? 0 : events[0][1];
  }
}

// The music sequencer: the sound chip plays whatever these registers say (audio.cpp).
void StepSound(Ctx& c) {
  SoundRegs& s = c.g.sound;
  for (int i = 0; i < kSfxSlots; ++i) {
    if (s.sfx[i] >= kSfxCount) s.sfx[i] = kSfxNone;
    if (s.sfx[i] != kSfxNone && ++s.sfxAge[i] > 40) s.sfx[i] = kSfxNone;
  }
  if (s.song >= kSongCount || s.songDone) return;
  const Song& song = c.cart.songs[s.song];
  // Stops at 60000 so that a very long note's age cannot wrap to zero and look newly struck.
  for (auto& a : s.age) a = uint16_t(std::min(a + 1, 60000));
  if (++s.tick < song.tickFrames) return;
  s.tick = 0;
  for (int ch = 0; ch < 3; ++ch) {
    auto& events = song.channels[size_t(ch)];
    if (events.empty()) continue;
    // The stored position may lie beyond this song's list, so it is brought back before it is used
    // as an index.
    if (s.note[ch] >= events.size()) s.note[ch] = 0;
    // A note of length 3 starts with left at 3, counts to 2 and 1, and gives way on the third
    // tick.
    if (s.left[ch] > 1) {
      --s.left[ch];
      continue;
    }
    if (++s.note[ch] >= events.size()) {
      // The game-over song plays once and stops as soon as one channel reaches its end. In other
      // songs each channel loops by itself, so their lengths may differ.
      if (s.song == kSongOver) {
        s.songDone = 1;
        return;
      }
      s.note[ch] = 0;
    }
    s.left[ch] = events[s.note[ch]][1];
    s.age[ch] = 0;
  }
}

// Kind 1 is a blast, 2 a spark and 3 the points just scored; 0 marks a free slot.
void AddEffect(GameVars& g, int32_t x, int32_t y, uint8_t kind, int vx, int vy, uint8_t value) {
  for (auto& e : g.effects)
    if (e.kind == 0) {
      e = Effect{x, y, int16_t(vx), int16_t(vy), kind, value, 0};
      return;
    }
}

void Explode(Ctx& c, int32_t x, int32_t y, int sparks) {
  AddEffect(c.g, x, y, 1, 0, 0, 0);
  for (int i = 0; i < sparks; ++i) {
    // The random draws are made even when the effect array is full, so crowded effects do not
    // alter the later course of the game.
    int d = c.Rand(8);
    int speed = 1 + c.Rand(3);
    AddEffect(c.g, x, y, 2, kDirX[d] * speed, kDirY[d] * speed, uint8_t(c.Rand(4)));
  }
}

void AddScore(Ctx& c, int p, int points, int32_t x, int32_t y) {
  Player& pl = c.g.players[p];
  pl.score = uint8_t(std::min(99, pl.score + points));
  // The record is kept as two decimal digits in one byte. FromBcd reads an invalid byte as 0, so
  // the next score above zero replaces it.
  if (pl.score > FromBcd(c.m.ram.highScore)) c.m.ram.highScore = ToBcd(pl.score);
  AddEffect(c.g, x, y - 8 * kQ, 3, 0, -96, uint8_t(points));
}

// False also for a warden waiting to come back, who still has lives. The game-over test must
// therefore look at lives and not use this.
bool Alive(const Player& p) { return p.joined && p.lives > 0 && p.respawn == 0; }

// Returns -1 when nobody is alive; on equal distance the lower player number wins.
int NearestPlayer(const GameVars& g, int32_t x, int32_t y) {
  int best = -1;
  int64_t bestD = 0;
  for (int i = 0; i < kPlayers; ++i) {
    if (!Alive(g.players[i])) continue;
    int64_t dx = (g.players[i].x - x) / kQ, dy = (g.players[i].y - y) / kQ;
    int64_t d = dx * dx + dy * dy;
    if (best < 0 || d < bestD) best = i, bestD = d;
  }
  return best;
}

// Velocity of the given speed (1/256 px per frame) from (x, y) towards (tx, ty).
void Aim(int32_t x, int32_t y, int32_t tx, int32_t ty, int speed, int16_t& vx, int16_t& vy) {
  // Works in whole pixels so that the squares fit 32 bits. For an offset of 30, 40 and speed 348
  // the length is 50 and the velocity 208, 278, both rounded towards zero.
  int32_t dx = (tx - x) / kQ, dy = (ty - y) / kQ;
  uint32_t len = Isqrt(uint32_t(dx * dx + dy * dy));
  // Two points on the same pixel give a zero velocity instead of a division by zero.
  if (len == 0) len = 1;
  vx = int16_t(dx * speed / int32_t(len));
  vy = int16_t(dy * speed / int32_t(len));
}

void FireOrb(Ctx& c, int32_t x, int32_t y, int vx, int vy) {
  for (auto& o : c.g.orbs)
    if (!o.live) {
      o = Shot{x, y, int16_t(vx), int16_t(vy), 1, 0, 400};
      return;
    }
}

void PlacePlayer(Ctx& c, int p) {
  Player& pl = c.g.players[p];
  // Mid-courtyard, as far from the south gate as from the keep's.
  pl.x = (p == 0 ? 136 : 184) * kQ;
  pl.y = 146 * kQ;
  pl.facing = 0;
  pl.invulnerable = 120;
  pl.dashTime = pl.dashWait = pl.fireWait = 0;
}

void JoinPlayer(Ctx& c, int p) {
  Player& pl = c.g.players[p];
  pl.joined = 1;
  pl.lives = uint8_t(c.Rule(kRuleLives));
  pl.bombs = uint8_t(c.Rule(kRuleBombs));
  pl.score = 0;
  pl.respawn = 0;
  PlacePlayer(c, p);
  PlaySfx(c.g, kSfxPickup);
}

void HitPlayer(Ctx& c, int p) {
  Player& pl = c.g.players[p];
  // A dash passes through danger unharmed, as does the time after a return. Alive also guarantees
  // at least one life for the subtraction below.
  if (!Alive(pl) || pl.invulnerable || pl.dashTime) return;
  Explode(c, pl.x, pl.y, 10);
  PlaySfx(c.g, kSfxDeath);
  c.g.shake = 16;
  pl.lives = uint8_t(pl.lives - 1);
  pl.respawn = pl.lives ? 90 : 0;
  // The last life parks the warden outside the screen; respawn stays 0, so he is not brought back.
  if (!pl.lives) pl.x = pl.y = -60 * kQ;
}

// Wave 1 reads row 0, and waves beyond the table read the last row, so the table must have at
// least one. Columns 0 to 4 count raiders by type, 5 is the pace bonus, 6 the arrival gap and 7
// the limit on raiders present.
const std::array<uint8_t, 8>& WaveRow(const Ctx& c, int wave) {
  size_t i = size_t(std::max(1, wave) - 1);
  return c.cart.waves[std::min(i, c.cart.waves.size() - 1)];
}

// Waves past the end of the table repeat its last row, faster and fuller.
int WaveExtra(const Ctx& c, int wave) { return std::max(0, wave - int(c.cart.waves.size())); }

// Each wave past the table shortens the gap by 4 frames: 40 becomes 28 after three such waves. It
// does not fall below 12.
int ArrivalGap(const Ctx& c, int wave) {
  return std::max(12, WaveRow(c, wave)[6] - 4 * WaveExtra(c, wave));
}

void StartWave(Ctx& c, int wave) {
  GameVars& g = c.g;
  g.wave = uint8_t(std::min(wave, 99));
  const auto& row = WaveRow(c, g.wave);
  const int extra = WaveExtra(c, g.wave);
  // Past the table, higher type numbers grow faster: with extra at 3 the formula adds 1 to type 0
  // and 6 to type 3. The boss count stays as the row has it.
  for (int t = 0; t < kEnemyTypes; ++t)
    g.toSpawn[t] = uint8_t(std::min(60, row[size_t(t)] + (t == kBoss ? 0 : extra * (t + 1) / 2)));
  g.waveTime = 0;
  g.spawnWait = uint16_t(150 + ArrivalGap(c, g.wave));  // the banner, then one gap
  g.clearTime = 0;
  PlaySfx(g, kSfxWave);
}

void NewGame(Ctx& c, unsigned joiners) {
  GameVars& g = c.g;
  // This also clears each pad's held buttons, so StepFrame saves them before the call and puts
  // them back after it. It must come before JoinPlayer fills in the new players.
  std::memset(g.players, 0, sizeof g.players);
  for (auto& e : g.enemies) e.type = kFree;
  for (auto& k : g.pickups) k.type = kFree;
  std::memset(g.shots, 0, sizeof g.shots);
  std::memset(g.orbs, 0, sizeof g.orbs);
  std::memset(g.effects, 0, sizeof g.effects);
  for (int p = 0; p < kPlayers; ++p)
    if (joiners & (1u << p)) JoinPlayer(c, p);
  g.mode = kModePlay;
  g.modeTime = 0;
  g.flash = 0;
  StartWave(c, 1);
  PlaySong(c, kSongBattle);
}

void SpawnEnemy(Ctx& c, uint8_t type) {
  for (auto& e : c.g.enemies) {
    if (e.type != kFree) continue;
    e = Enemy{};
    e.type = type;
    static constexpr uint8_t kHp[kEnemyTypes] = {1, 1, 4, 2, 40};
    e.hp = uint8_t(kHp[type] + (type == kBoss ? 10 * WaveExtra(c, c.g.wave) : 0));
    e.phase = uint8_t(c.Rand(64));
    e.timer = uint16_t(60 + c.Rand(90));
    // Gates 0 to 3 are keep, west, south and east. The draw is made even for types whose gate is
    // then overruled.
    int gate = c.Rand(4);
    if (type == kBoss) gate = 0;
    if (type == kGull) gate = 1 + 2 * c.Rand(2);  // gulls come in from the sides
    switch (gate) {
      case 0:
        e.x = 160 * kQ, e.y = 46 * kQ;
        break;  // the keep's gate
      case 1:
        e.x = -8 * kQ, e.y = (90 + c.Rand(100)) * kQ;
        break;  // west
      case 2:
        e.x = 160 * kQ, e.y = 236 * kQ;
        break;  // south
      default:
        e.x = 328 * kQ, e.y = (90 + c.Rand(100)) * kQ;
        break;  // east
    }
    // For a gull vx holds only the direction of flight; StepEnemy supplies the speed.
    if (type == kGull) e.vx = int16_t(e.x < 0 ? 1 : -1);
    Explode(c, e.x, e.y, 0);
    return;
  }
}

void SpawnFromWave(Ctx& c) {
  GameVars& g = c.g;
  // No raider comes while every warden is down or still flashing from a hit.
  bool ready = false;
  for (const Player& p : g.players) ready |= Alive(p) && !p.invulnerable;
  if (!ready) return;
  // The countdown comes after the readiness test, so it stands still while no warden can fight.
  if (g.spawnWait) {
    --g.spawnWait;
    return;
  }
  int total = 0, alive = 0;
  for (int t = 0; t < kEnemyTypes; ++t) total += g.toSpawn[t];
  for (auto& e : g.enemies) alive += e.type != kFree;
  const auto& row = WaveRow(c, g.wave);
  if (total == 0) return;
  // A full courtyard holds the next raider back until a place has been free for one gap.
  const int most = row[7] && !WaveExtra(c, g.wave) ? row[7] : kMaxEnemies - 2;
  if (alive >= most) {
    g.spawnWait = uint16_t(ArrivalGap(c, g.wave));
    return;
  }
  // Picks in proportion to what is left. With 3 of type 0 and 1 of type 2, a draw of 3 passes type
  // 0, leaving 0, which is below 1, so type 2 comes.
  int pick = c.Rand(total);
  for (int t = 0; t < kEnemyTypes; ++t) {
    if (pick < g.toSpawn[t]) {
      --g.toSpawn[t];
      SpawnEnemy(c, uint8_t(t));
      break;
    }
    pick -= g.toSpawn[t];
  }
  g.spawnWait = uint16_t(ArrivalGap(c, g.wave));
}

// A byPlayer of -1 gives no points, as when a crab spends itself on a warden.
void KillEnemy(Ctx& c, Enemy& e, int byPlayer) {
  static constexpr int kPoints[kEnemyTypes] = {1, 1, 3, 2, 10};
  if (byPlayer >= 0) AddScore(c, byPlayer, kPoints[e.type], e.x, e.y);
  Explode(c, e.x, e.y, e.type == kBoss ? 24 : 8);
  PlaySfx(c.g, kSfxBoom);
  if (e.type == kBoss) c.g.shake = 30;
  int roll = c.Rand(100);
  // Out of 100 rolls, 2 leave a heart, 4 a horn charge, 10 a fish and the rest nothing.
  int kind = roll < 2 ? kHeart : roll < 6 ? kHornCharge : roll < 16 ? kFish : -1;
  if (e.type == kBoss) kind = kHeart;
  // A raider that dies outside the play area leaves nothing, because no warden could walk there to
  // fetch it.
  if (kind >= 0 && e.x > kMinX * kQ && e.x < kMaxX * kQ && e.y > kMinY * kQ && e.y < kMaxY * kQ)
    for (auto& k : c.g.pickups)
      if (k.type == kFree) {
        k = Pickup{e.x, e.y, uint8_t(kind), 0, 600};
        break;
      }
  // Freed last, since the points, the blast and the drop above still read the type and position.
  e.type = kFree;
}

// The nearest raider within reach in the eighth of the turn the warden faces: his bolt flies at
// it, so a raider that comes at him a little off the eight straight lines can still be hit.
const Enemy* MarkAhead(const GameVars& g, const Player& pl) {
  constexpr int64_t kReach = 160;
  const Enemy* best = nullptr;
  int64_t bestD = 0;
  for (const auto& e : g.enemies) {
    if (e.type == kFree) continue;
    const int64_t dx = (e.x - pl.x) / kQ, dy = (e.y - pl.y) / kQ, d = dx * dx + dy * dy;
    // A raider on the warden's own pixel has no direction to compare, so it is passed over.
    if (d == 0 || d > kReach * kReach) continue;
    // Within 22.5 degrees of the facing: the cosine above 0.924, in 1/256 (237).
    const int64_t along = dx * kDirX[pl.facing] + dy * kDirY[pl.facing];
    // Comparing squares avoids a root. Facing right, a raider at 100, 30 has 25600 squared =
    // 655,360,000 against 10,900 * 56,169 = 612,242,100 and is marked; at 100, 50 the right side
    // is 702,112,500 and it is not.
    if (along <= 0 || along * along < d * 237 * 237) continue;
    if (!best || d < bestD) best = &e, bestD = d;
  }
  return best;
}

void StepPlayer(Ctx& c, int p) {
  GameVars& g = c.g;
  Player& pl = g.players[p];
  // edge holds the buttons that are down now but were up last frame. held is updated before the
  // early returns, so a button pressed while waiting does not count as new later.
  const unsigned b = c.Buttons(p), edge = b & ~unsigned(pl.held);
  pl.held = uint8_t(b);
  if (!pl.joined) {
    if (g.mode == kModePlay && (edge & (128 | 1))) JoinPlayer(c, p);
    return;
  }
  // A warden out of lives stays joined, so the join branch above cannot bring him back before a
  // new game.
  if (pl.lives == 0) return;
  if (pl.respawn) {
    if (--pl.respawn == 0) PlacePlayer(c, p);
    return;
  }
  if (pl.invulnerable) --pl.invulnerable;
  if (pl.fireWait) --pl.fireWait;
  if (pl.dashWait) --pl.dashWait;

  // Opposite directions cancel out, which leads to the -1 in the middle of the table. Right with
  // down gives 1, 1 and so entry [2][2], facing 3.
  const int dx = (b & 64 ? 1 : 0) - (b & 32 ? 1 : 0), dy = (b & 16 ? 1 : 0) - (b & 8 ? 1 : 0);
  static constexpr int kFacing[3][3] = {{7, 6, 5}, {0, -1, 4}, {1, 2, 3}};  // [dx+1][dy+1]
  const int want = kFacing[dx + 1][dy + 1];
  // Holding fire keeps the facing, so the warden can back away while shooting.
  if (want >= 0 && !(b & 1)) pl.facing = uint8_t(want);

  // A dash follows the facing at 4 pixels per frame and ignores the direction buttons until it
  // ends.
  if (pl.dashTime) {
    --pl.dashTime;
    pl.x += kDirX[pl.facing] * 4;
    pl.y += kDirY[pl.facing] * 4;
    if (pl.dashTime & 1) AddEffect(g, pl.x, pl.y, 2, 0, 0, 3);
  } else if (want >= 0) {
    const int speed = 384;  // 1.5 px per frame
    pl.x += kDirX[want] * speed / 256;
    pl.y += kDirY[want] * speed / 256;
    ++pl.walk;
  }
  pl.x = std::clamp<int32_t>(pl.x, kMinX * kQ, kMaxX * kQ);
  pl.y = std::clamp<int32_t>(pl.y, kMinY * kQ, kMaxY * kQ);

  if ((edge & 2) && !pl.dashWait) {
    // Fire may have locked the facing, so the dash turns to the pressed direction first.
    if (want >= 0) pl.facing = uint8_t(want);
    pl.dashTime = uint16_t(c.Rule(kRuleDashFrames));
    pl.dashWait = uint16_t(c.Rule(kRuleDashWait));
    PlaySfx(g, kSfxDash);
  }
  if ((b & 1) && !pl.fireWait) {
    int16_t vx = int16_t(kDirX[pl.facing] * 5), vy = int16_t(kDirY[pl.facing] * 5);
    // The straight course at 5 pixels per frame stands unless a raider is marked; then the bolt
    // keeps its speed but flies at the raider.
    if (const Enemy* mark = MarkAhead(g, pl)) Aim(pl.x, pl.y, mark->x, mark->y, 5 * kQ, vx, vy);
    for (auto& s : g.shots)
      if (!s.live) {
        s = Shot{
            pl.x + kDirX[pl.facing] * 8, pl.y + kDirY[pl.facing] * 8, vx, vy, 1, uint8_t(p), 70};
        break;
      }
    // The wait begins even when no shot slot was free, and a rule below 2 is raised to 2 frames.
    pl.fireWait = uint16_t(std::max(2, c.Rule(kRuleFireRate)));
    PlaySfx(g, kSfxShot);
  }
  if ((edge & 4) && pl.bombs) {
    --pl.bombs;
    g.flash = 24;
    g.shake = 20;
    PlaySfx(g, kSfxHorn);
    for (auto& o : g.orbs) o.live = 0;
    for (auto& e : g.enemies) {
      if (e.type == kFree) continue;
      // The horn takes 12 hit points from a boss that has more than that; other raiders die at
      // once, with the points going to this player.
      if (e.type == kBoss && e.hp > 12) {
        e.hp = uint8_t(e.hp - 12);
        e.flash = 12;
      } else {
        KillEnemy(c, e, p);
      }
    }
  }
}

void StepEnemy(Ctx& c, Enemy& e) {
  GameVars& g = c.g;
  const int target = NearestPlayer(g, e.x, e.y);
  // With nobody to chase, raiders head for the middle of the courtyard.
  const int32_t tx = target >= 0 ? g.players[target].x : 160 * kQ;
  const int32_t ty = target >= 0 ? g.players[target].y : 140 * kQ;
  // The base paces are the first wave's; the table's bonus speeds every later wave up.
  const int bonus = WaveRow(c, g.wave)[5] * 16 + WaveExtra(c, g.wave) * 12;  // 1/256 px
  ++e.age;
  if (e.flash) --e.flash;
  if (e.timer) --e.timer;
  ++e.phase;
  switch (e.type) {
    case kCrab: {
      Aim(e.x, e.y, tx, ty, 78 + bonus, e.vx, e.vy);
      const int side = Sine(e.phase * 2u) / 3;  // crabs scuttle sideways as they come
      // The pair -vy, vx is the velocity turned by a right angle, so the sway runs across the
      // path. side reaches 85 of 256, about a third of the forward pace.
      e.x += e.vx - e.vy * side / 256;
      e.y += e.vy + e.vx * side / 256;
      break;
    }
    case kGull: {
      if (e.vx == 0) e.vx = 1;
      const int dir = e.vx > 0 ? 1 : -1;
      if (e.timer == 0 && target >= 0) {
        e.timer = uint16_t(200 + c.Rand(120));
        // The top bit of a gull's hp flags a dive and the low seven bits hold its hit points. The
        // timer restarts at 200 to 319 and the dive lasts while it is above 160, so for 40 to 159
        // frames.
        e.hp |= 0x80;  // diving
      }
      int16_t ax, ay;
      Aim(e.x, e.y, tx, ty, 348 + bonus, ax, ay);
      if ((e.hp & 0x80) && e.timer > 160) {
        e.x += ax, e.y += ay;
      } else {
        e.hp &= 0x7F;
        e.x += dir * (168 + bonus);
        e.y += Sine(e.phase) * 3 / 2;
      }
      // A gull leaving one side returns from the other. The return points lie inside the opposite
      // limits, so it does not cross back at once.
      if (e.x < -24 * kQ) e.x = 340 * kQ, e.vx = -1;
      if (e.x > 344 * kQ) e.x = -20 * kQ, e.vx = 1;
      e.y = std::clamp<int32_t>(e.y, kMinY * kQ, kMaxY * kQ);
      if ((e.hp & 0x7F) == 0) e.hp = 1;
      break;
    }
    case kBrute:
      Aim(e.x, e.y, tx, ty, 54 + bonus / 2, e.vx, e.vy);
      e.x += e.vx, e.y += e.vy;
      // Without a target the timer rests at 0, so the orb is thrown as soon as a warden is alive
      // again.
      if (e.timer == 0 && target >= 0) {
        e.timer = uint16_t(150 + c.Rand(60));
        int16_t vx, vy;
        Aim(e.x, e.y, tx, ty, 420, vx, vy);
        FireOrb(c, e.x, e.y, vx, vy);
      }
      break;
    case kWisp: {
      Aim(e.x, e.y, tx, ty, 58 + bonus, e.vx, e.vy);
      e.x += e.vx + Sine(e.phase * 3u) * 2 / 3;
      // The offset of 16 makes this the cosine to the sine above, so the wisp circles while it
      // drifts towards its target.
      e.y += e.vy + Sine(e.phase * 3u + 16) * 2 / 3;
      if (e.timer == 0 && target >= 0) {
        e.timer = uint16_t(190 + c.Rand(80));
        int16_t vx, vy;
        Aim(e.x, e.y, tx, ty, 360, vx, vy);
        FireOrb(c, e.x, e.y, vx, vy);
        // The two outer orbs add a quarter of the velocity at right angles, which spreads them
        // about 14 degrees to either side.
        FireOrb(c, e.x, e.y, vx - vy / 4, vy + vx / 4);
        FireOrb(c, e.x, e.y, vx + vy / 4, vy - vx / 4);
      }
      break;
    }
    case kBoss: {
      // The Brute King marches along the wall and answers with rings of orbs.
      const int32_t homeY = 92 * kQ;
      // Closes a 32nd of the remaining distance each frame, so the boss arrives fast and settles
      // gently.
      e.y += (homeY - e.y) / 32;
      // One full sweep takes 64 * 3 = 192 frames and runs from 50 to 270 pixels.
      e.x = 160 * kQ + Sine(unsigned(e.age / 3)) * 110;
      if (e.timer == 0) {
        e.timer = uint16_t(std::max(50, 110 - 8 * WaveExtra(c, g.wave)));
        const unsigned turn = e.age / 7;
        // Ten orbs share the 64 steps of a turn, at whole steps such as 0, 6, 12 and 19, each
        // flying at about 1.5 pixels per frame. turn grows with age, so successive rings are
        // rotated.
        for (int i = 0; i < 10; ++i) {
          const unsigned a = turn + unsigned(i) * 64 / 10;
          FireOrb(c, e.x, e.y + 10 * kQ, Sine(a + 16) * 3 / 2, Sine(a) * 3 / 2);
        }
        // Crabs join only volleys fired in every third span of 110 frames: ages 220 to 329, then
        // 550 to 659.
        if ((e.age / 110) % 3 == 2) {
          SpawnEnemy(c, kCrab);
          SpawnEnemy(c, kCrab);
        }
      }
      break;
    }
    default:
      break;
  }
  // Wider than the gull's turning points at -24 and 344, so it does not stop a gull before it
  // crosses over.
  e.x = std::clamp<int32_t>(e.x, -40 * kQ, 360 * kQ);
  e.y = std::clamp<int32_t>(e.y, 0, 260 * kQ);

  const int reach = e.type == kBoss ? 20 : 10;
  for (int p = 0; p < kPlayers; ++p) {
    const Player& pl = g.players[p];
    if (!Alive(pl) || std::abs(pl.x - e.x) >= reach * kQ || std::abs(pl.y - e.y) >= reach * kQ)
      continue;
    HitPlayer(c, p);
    // A crab pinches once and is spent, also on a warden who is flashing after a hit: one that
    // stayed on him would be under his bolts, out of their reach, until it could pinch again.
    if (e.type == kCrab) {
      KillEnemy(c, e, -1);
      // The crab's slot is free now, so it must not go on to touch the second warden.
      return;
    }
  }
}

// The bolt strikes the first raider it touches; false when it touches none.
bool Strike(Ctx& c, Shot& s) {
  GameVars& g = c.g;
  for (auto& e : g.enemies) {
    if (e.type == kFree) continue;
    const int reach = e.type == kBoss ? 18 : 9;
    if (std::abs(s.x - e.x) >= reach * kQ || std::abs(s.y - e.y) >= reach * kQ) continue;
    s.live = 0;
    // Masking leaves a gull's dive flag out of the count: 0x81 means diving with one hit point, so
    // this bolt kills it.
    const int hp = (e.hp & 0x7F) - 1;
    e.hp = uint8_t((e.hp & 0x80) | std::max(0, hp));
    e.flash = 5;
    AddEffect(g, s.x, s.y, 2, -s.vx / 3, -s.vy / 3, 1);
    if (hp <= 0) {
      // Normalize does not check a shot's owner, so an unknown one is credited to the first player
      // instead of being used as an index.
      KillEnemy(c, e, s.owner < kPlayers ? s.owner : 0);
    } else {
      PlaySfx(g, kSfxHit);
    }
    return true;
  }
  return false;
}

void StepShots(Ctx& c) {
  GameVars& g = c.g;
  for (auto& s : g.shots) {
    if (!s.live) continue;
    // Where it left the tusk first: a raider right at the warden's side is hit too.
    if (Strike(c, s)) continue;
    s.x += s.vx, s.y += s.vy;
    // The old value is tested before it is lowered, so a bolt with life 70 flies 70 frames and is
    // removed on the next.
    if (!s.life-- || s.x < 0 || s.x > kScreenW * kQ || s.y < 40 * kQ || s.y > 236 * kQ) {
      s.live = 0;
      continue;
    }
    Strike(c, s);
  }
  for (auto& o : g.orbs) {
    if (!o.live) continue;
    o.x += o.vx, o.y += o.vy;
    if (!o.life-- || o.x < -8 * kQ || o.x > 328 * kQ || o.y < 40 * kQ || o.y > 240 * kQ) {
      o.live = 0;
      continue;
    }
    for (int p = 0; p < kPlayers; ++p) {
      const Player& pl = g.players[p];
      if (Alive(pl) && std::abs(pl.x - o.x) < 6 * kQ && std::abs(pl.y - o.y) < 6 * kQ) {
        // The orb is used up even when HitPlayer spares a dashing or flashing warden. The loop
        // goes on, so one orb can strike both wardens if they overlap.
        o.live = 0;
        HitPlayer(c, p);
      }
    }
  }
}

void StepPickups(Ctx& c) {
  GameVars& g = c.g;
  for (auto& k : g.pickups) {
    if (k.type == kFree) continue;
    if (k.life-- == 0) {
      k.type = kFree;
      continue;
    }
    for (int p = 0; p < kPlayers; ++p) {
      Player& pl = g.players[p];
      if (!Alive(pl) || std::abs(pl.x - k.x) >= 12 * kQ || std::abs(pl.y - k.y) >= 12 * kQ)
        continue;
      if (k.type == kFish) AddScore(c, p, 2, k.x, k.y);
      if (k.type == kHornCharge) pl.bombs = uint8_t(std::min(c.Rule(kRuleMaxBombs), pl.bombs + 1));
      if (k.type == kHeart) pl.lives = uint8_t(std::min(c.Rule(kRuleMaxLives), pl.lives + 1));
      PlaySfx(g, kSfxPickup);
      k.type = kFree;
      // Each pickup goes to one warden; when both touch it, the lower player number gets it.
      break;
    }
  }
}

void StepEffects(GameVars& g) {
  for (auto& e : g.effects) {
    if (e.kind == 0) continue;
    e.x += e.vx, e.y += e.vy;
    // Frames each kind lasts, indexed by kind. Effects run in all modes, so a last blast still
    // fades out after the game is over.
    static constexpr int kLife[4] = {0, 18, 20, 40};
    if (++e.age >= kLife[e.kind]) e.kind = 0;
  }
  if (g.flash) --g.flash;
  if (g.shake) --g.shake;
}

void StepPlay(Ctx& c) {
  GameVars& g = c.g;
  for (int p = 0; p < kPlayers; ++p) StepPlayer(c, p);
  ++g.waveTime;
  bool anyEnemy = false;
  for (auto& e : g.enemies)
    if (e.type != kFree) {
      StepEnemy(c, e);
      // Set even if the raider dies in this step or is shot below, so a cleared wave is noticed on
      // the following frame.
      anyEnemy = true;
    }
  StepShots(c);
  StepPickups(c);

  int pending = 0;
  for (int t = 0; t < kEnemyTypes; ++t) pending += g.toSpawn[t];
  if (g.clearTime) {  // the "wave clear" pause between waves
    // The last frame of the pause starts the next wave, which refills toSpawn and so keeps the
    // branch below from seeing an empty wave again.
    if (--g.clearTime == 0) StartWave(c, g.wave + 1);
  } else if (pending == 0 && !anyEnemy) {
    g.clearTime = 150;
    // The bonus point goes only to wardens on their feet; one waiting to return gets none.
    for (int p = 0; p < kPlayers; ++p)
      if (Alive(g.players[p])) AddScore(c, p, 1, g.players[p].x, g.players[p].y);
  } else {
    SpawnFromWave(c);
  }

  bool anyone = false;
  for (auto& p : g.players) anyone |= p.joined && p.lives > 0;
  if (!anyone) {
    g.mode = kModeOver;
    g.modeTime = 0;
    PlaySong(c, kSongOver);
  }
}

}  // namespace

// 0x42 gives 42, while 0x4A has a digit above 9 and gives 0.
int FromBcd(uint8_t bcd) {
  if ((bcd & 15) > 9 || (bcd >> 4) > 9) return 0;
  return (bcd >> 4) * 10 + (bcd & 15);
}

uint8_t ToBcd(int value) {
  value = std::clamp(value, 0, 99);
  return uint8_t((value / 10) << 4 | value % 10);
}

void PowerOn(Machine& m, const Cartridge& cart) {
  // This wipes ram.highScore too, so a stored record has to be put in after this call. It also
  // marks all shot, orb and effect slots as free.
  std::memset(&m, 0, sizeof m);
  m.magic = kStateMagic;
  m.layout = kStateLayout;
  m.cartId = cart.id;
  m.ram.seed = 0x1234567u ^ cart.id;
  m.ram.padType = 3;
  GameVars& g = m.ram.game;
  g.mode = kModeTitle;
  for (auto& e : g.enemies) e.type = kFree;
  for (auto& k : g.pickups) k.type = kFree;
  // A zeroed register could match a real song number, and PlaySong would then take that song as
  // already playing.
  g.sound.song = kFree;
  Ctx c{m, g, cart};
  for (auto& row : g.tiles)
    for (auto& t : row) t = uint8_t(c.Rand(16) == 0 ? 2 : c.Rand(5) == 0 ? 1 : 0);
  PlaySong(c, kSongTitle);
}

void StepFrame(Machine& m, const Cartridge& cart) {
  GameVars& g = m.ram.game;
  Normalize(g);
  Ctx c{m, g, cart};
  ++m.ram.frame;
  ++g.modeTime;
  switch (g.mode) {
    case kModeTitle: {
      unsigned joiners = 0;
      for (int p = 0; p < kPlayers; ++p) {
        Player& pl = g.players[p];
        const unsigned b = c.Buttons(p), edge = b & ~unsigned(pl.held);
        pl.held = uint8_t(b);
        // Presses in the first 30 frames are ignored, so one left over from the previous screen
        // does not start a game.
        if (g.modeTime > 30 && (edge & (128 | 1))) joiners |= 1u << p;
      }
      if (joiners) {
        // NewGame clears the players. Without these copies the button that started the game would
        // count as pressed anew on the next frame.
        const uint8_t held[2] = {g.players[0].held, g.players[1].held};
        NewGame(c, joiners);
        g.players[0].held = held[0], g.players[1].held = held[1];
      } else {
        PlaySong(c, kSongTitle);
      }
      break;
    }
    case kModePlay:
      StepPlay(c);
      break;
    case kModeOver: {
      for (int p = 0; p < kPlayers; ++p) {
        const unsigned b = c.Buttons(p), edge = b & ~unsigned(g.players[p].held);
        g.players[p].held = uint8_t(b);
        // Jumping to 400 leaves through the same exit below as waiting the time out. The first 90
        // frames ignore START so that the ending is seen.
        if (g.modeTime > 90 && (edge & 128)) g.modeTime = 400;
      }
      for (auto& e : g.enemies)
        if (e.type != kFree) e.x += e.vx, e.y += e.vy;
      if (g.modeTime >= 400) {
        g.mode = kModeTitle;
        g.modeTime = 0;
        for (auto& e : g.enemies) e.type = kFree;
        for (auto& o : g.orbs) o.live = 0;
        PlaySong(c, kSongTitle);
      }
      break;
    }
    default:
      g.mode = kModeTitle;
      break;
  }
  StepEffects(g);
  // Runs last so that sounds and songs requested during this frame are already in the registers.
  StepSound(c);
}

}  // namespace core
