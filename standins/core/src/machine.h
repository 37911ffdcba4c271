// The emulated console: everything that decides the next frame, in one 140,620-byte block.
//
// The block is what GetStateJorvane hands out and SetStateJorvane takes back, so it holds no
// pointers, only fixed-width integers, and the game reads every index in it through a bounds
// check: a state from outside may hold any bytes at all. Work RAM is mapped at 0xFF0000; the
// game's variables sit at its start and the system area (pads, frame counter, high score) at
// 0xFFB100, where the app's build configuration expects the high score (0xFFB122, one BCD byte).
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

inline constexpr size_t kStateSize = 140620;
inline constexpr uint32_t kWorkRamBase = 0xFF0000;
inline constexpr size_t kWorkRamSize = 0x10000;
inline constexpr size_t kSystemOffset = 0xB100;
inline constexpr uint32_t kHighScoreAddress = 0xFFB122;
inline constexpr uint32_t kStateMagic = 0x314D5754;  // "TWM1"
inline constexpr uint32_t kStateLayout = 1;

inline constexpr int kScreenW = 320;
inline constexpr int kScreenH = 240;
inline constexpr int kPadKeys = 13;
enum Key { kA, kB, kC, kX, kY, kZ, kStart, kMode, kUp, kDown, kLeft, kRight, kRewind };

inline constexpr int kPlayers = 2;
inline constexpr int kMaxEnemies = 40;
inline constexpr int kMaxShots = 32;
inline constexpr int kMaxOrbs = 48;
inline constexpr int kMaxPickups = 8;
inline constexpr int kMaxEffects = 48;
inline constexpr int kSfxSlots = 3;
inline constexpr int kTileCols = 20;
inline constexpr int kTileRows = 13;

enum Mode : uint8_t { kModeTitle, kModePlay, kModeOver };
enum EnemyType : uint8_t { kCrab, kGull, kBrute, kWisp, kBoss, kEnemyTypes };
enum PickupType : uint8_t { kFish, kHornCharge, kHeart, kPickupTypes };
enum Sfx : uint8_t {
  kSfxNone,
  kSfxShot,
  kSfxHit,
  kSfxBoom,
  kSfxPickup,
  kSfxDeath,
  kSfxHorn,
  kSfxDash,
  kSfxWave,
  kSfxCount
};

// Positions are in 1/256 pixel, the centre of the sprite.
struct Player {
  int32_t x, y;
  uint8_t joined;  // took part in this game
  uint8_t lives;   // 0 with joined: out of the game
  uint8_t bombs;   // horn blasts left
  uint8_t facing;  // 0..7, clockwise from up
  uint8_t held;    // buttons held last frame, for edges: bit 0 A .. bit 6 START
  uint8_t score;   // 0..99
  uint16_t fireWait, dashTime, dashWait, invulnerable, respawn, walk;
};

struct Enemy {
  int32_t x, y;
  int16_t vx, vy;
  uint8_t type;  // EnemyType; 0xFF free
  uint8_t hp;
  uint8_t flash;
  uint8_t phase;
  uint16_t timer;
  uint16_t age;
};

struct Shot {
  int32_t x, y;
  int16_t vx, vy;
  uint8_t live;
  uint8_t owner;
  uint16_t life;
};

struct Pickup {
  int32_t x, y;
  uint8_t type;  // PickupType; 0xFF free
  uint8_t pad;
  uint16_t life;
};

struct Effect {
  int32_t x, y;
  int16_t vx, vy;
  uint8_t kind;  // 0 free, 1 explosion, 2 spark, 3 score pop
  uint8_t value;
  uint16_t age;
};

struct SoundRegs {
  uint8_t song;  // 0xFF silent
  uint8_t songDone;
  uint16_t tick;     // frames into the current tick
  uint16_t note[3];  // event index per channel
  uint16_t left[3];  // ticks left of that event
  uint16_t age[3];   // frames since that event began
  uint8_t sfx[kSfxSlots];
  uint8_t sfxAge[kSfxSlots];
};

struct GameVars {
  uint8_t mode;
  uint8_t wave;  // 1-based; 0 before the first wave
  uint16_t modeTime;
  uint16_t waveTime;
  uint16_t spawnWait;
  uint8_t toSpawn[kEnemyTypes];
  uint8_t flash;  // horn flash frames
  uint16_t shake;
  uint16_t clearTime;  // frames left of the pause after a cleared wave
  Player players[kPlayers];
  Enemy enemies[kMaxEnemies];
  Shot shots[kMaxShots];
  Shot orbs[kMaxOrbs];
  Pickup pickups[kMaxPickups];
  Effect effects[kMaxEffects];
  SoundRegs sound;
  uint8_t tiles[kTileRows][kTileCols];
};

struct WorkRam {
  GameVars game;
  uint8_t free0[kSystemOffset - sizeof(GameVars)];
  uint32_t frame;             // 0xFFB100
  uint32_t seed;              // 0xFFB104
  uint8_t pads[2][kPadKeys];  // 0xFFB108
  uint8_t highScore;          // 0xFFB122: session best, two BCD digits
  uint8_t padType;            // 0xFFB123: 6 for the six-button pad, else three buttons
  uint8_t free1[kWorkRamSize - kSystemOffset - 36];
};

struct Machine {
  uint32_t magic;
  uint32_t layout;
  uint32_t cartId;
  uint32_t reserved;
  WorkRam ram;
  uint8_t video[kStateSize - 16 - kWorkRamSize];  // the console's video and sound memory
};

static_assert(sizeof(GameVars) <= kSystemOffset);
static_assert(sizeof(WorkRam) == kWorkRamSize);
static_assert(offsetof(WorkRam, highScore) == kHighScoreAddress - kWorkRamBase);
static_assert(sizeof(Machine) == kStateSize);

}  // namespace core
