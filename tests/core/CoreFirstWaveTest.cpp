// The first wave as a newcomer meets it, played on the real core and cartridge: a warden who only
// turns and fires clears it, one who does nothing lasts a while, a crab that reaches the warden
// never stays there, and bolts find a raider that is not quite in line. The figures go to the
// test's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CoreTestSupport.h"
#include "machine.h"
#include "render.h"

using namespace coretest;

namespace {

constexpr int kQ = 256;
constexpr uint32_t kSeedAddress = 0xFFB104;

core::Machine Read() {
  core::Machine m;
  GetStateJorvane(reinterpret_cast<uint8_t*>(&m));
  return m;
}

void Write(const core::Machine& m) { SetStateJorvane(reinterpret_cast<const uint8_t*>(&m)); }

void Step(const uint8_t* pad) {
  const uint8_t idle[13] = {};
  UpdateInputJorvane(pad, idle);
  UpdateSinglePlayJorvane();
}

// A fresh core whose raiders come as `seed` says, in play with one warden.
void StartOnePlayerGame(uint32_t seed) {
  for (uint32_t i = 0; i < 4; ++i) WriteByteAtJorvane(kSeedAddress + i, (seed >> (8 * i)) & 0xFF);
  uint8_t pad[13] = {};
  for (int i = 0; i < 60 && Read().ram.game.mode != core::kModePlay; ++i) {
    pad[core::kStart] = i % 2;
    Step(pad);
  }
}

// Faces the nearest raider (one frame on the direction, which is also a step of 1.5 pixels)
// and otherwise holds fire; after each turn it fires for a while, as a hand would.
struct FiringBot {
  uint32_t rng;
  int hold = 0;

  void Pads(const core::Machine& m, uint8_t* pad) {
    std::memset(pad, 0, 13);
    const core::Player& me = m.ram.game.players[0];
    const core::Enemy* nearest = nullptr;
    int64_t best = 0;
    for (const auto& e : m.ram.game.enemies) {
      if (e.type >= core::kEnemyTypes) continue;
      const int64_t dx = (e.x - me.x) / kQ, dy = (e.y - me.y) / kQ, d = dx * dx + dy * dy;
      if (!nearest || d < best) nearest = &e, best = d;
    }
    int want = me.facing;
    if (nearest) {
      const double angle = std::atan2(double(nearest->x - me.x), -double(nearest->y - me.y));
      want = (int(std::lround(angle / (M_PI / 4))) + 8) % 8;
    }
    if (want == me.facing || hold > 0) {
      pad[core::kA] = 1;
      if (hold > 0) --hold;
      return;
    }
    static constexpr int kKeys[8][2] = {{core::kUp, -1},    {core::kUp, core::kRight},
                                        {core::kRight, -1}, {core::kDown, core::kRight},
                                        {core::kDown, -1},  {core::kDown, core::kLeft},
                                        {core::kLeft, -1},  {core::kUp, core::kLeft}};
    pad[kKeys[want][0]] = 1;
    if (kKeys[want][1] >= 0) pad[kKeys[want][1]] = 1;
    rng = rng * 1664525u + 1013904223u;
    hold = 4 + int(rng >> 29);
  }
};

// `start` with one crab alone in the courtyard, (dx, dy) pixels from the warden, and no other
// raider coming for a while.
core::Machine WithOneCrab(const core::Machine& start, int dx, int dy) {
  core::Machine m = start;
  m.ram.game.spawnWait = 600;
  for (auto& e : m.ram.game.enemies) e.type = 0xFF;
  core::Enemy& crab = m.ram.game.enemies[0];
  crab = core::Enemy{};
  crab.type = core::kCrab;
  crab.hp = 1;
  crab.x = m.ram.game.players[0].x + dx * kQ, crab.y = m.ram.game.players[0].y + dy * kQ;
  return m;
}

// A one-player game just begun, as the state to build each case on.
class CoreOneCrab : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.started);
    StartOnePlayerGame(1);
    start = Read();
  }
  Session session;
  core::Machine start;
};

}  // namespace

TEST(CoreFirstWave, AWardenWhoOnlyFiresClearsItAndOneWhoStandsStillLastsTwentySeconds) {
  Session s;
  ASSERT_TRUE(s.started);
  const uint32_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
  double slowestWave = 0, shortestIdle = 1e9;
  for (uint32_t seed : seeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // The bot: the first wave is over once the second one's banner is up.
    StartOnePlayerGame(seed);
    FiringBot bot{seed};
    int frames = 0;
    uint8_t pad[13];
    for (; frames < 120 * 60; ++frames) {
      const core::Machine m = Read();
      if (m.ram.game.wave >= 2 || m.ram.game.mode != core::kModePlay) break;
      bot.Pads(m, pad);
      Step(pad);
    }
    const core::Machine after = Read();
    EXPECT_EQ(after.ram.game.wave, 2);
    EXPECT_GT(after.ram.game.players[0].lives, 0);
    const double waveSeconds = frames / 60.0;
    slowestWave = std::max(slowestWave, waveSeconds);
    std::printf("seed %u: the firing warden clears wave 1 in %.1f s with %d lives and score %d\n",
                seed, waveSeconds, after.ram.game.players[0].lives,
                after.ram.game.players[0].score);

    // The newcomer who presses nothing after the start.
    ShutDownJorvane();
    InitJorvane();
    ASSERT_TRUE(StartGameJorvane(s.rom.data(), int32_t(s.rom.size())));
    StartOnePlayerGame(seed);
    const uint8_t none[13] = {};
    int idle = 0;
    for (; idle < 120 * 60 && Read().ram.game.mode == core::kModePlay; ++idle) Step(none);
    EXPECT_GE(idle, 20 * 60);
    shortestIdle = std::min(shortestIdle, idle / 60.0);
    std::printf("seed %u: the idle warden lasts %.1f s\n", seed, idle / 60.0);
    ShutDownJorvane();
    InitJorvane();
    ASSERT_TRUE(StartGameJorvane(s.rom.data(), int32_t(s.rom.size())));
  }
  std::printf("slowest first wave %.1f s; shortest idle game %.1f s\n", slowestWave, shortestIdle);
}

// A crab right on the warden: it is never left there, whether he fires or not, flashes or not.
TEST_F(CoreOneCrab, ThatReachesTheWardenIsSpentAtOnce) {
  struct Case {
    const char* what;
    int invulnerable;
    bool firing;
    int livesLost;
  } cases[] = {
      {"pinches a standing warden once", 0, false, 1},
      {"cannot stay on a flashing warden", 100, false, 0},
      {"is hit by a bolt fired at point-blank range", 100, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::Machine m = WithOneCrab(start, 3, -2);
    m.ram.game.players[0].invulnerable = uint16_t(c.invulnerable);
    Write(m);
    uint8_t pad[13] = {};
    pad[core::kA] = c.firing;
    Step(pad);
    const core::Machine after = Read();
    EXPECT_EQ(after.ram.game.enemies[0].type, 0xFF);
    EXPECT_EQ(start.ram.game.players[0].lives - after.ram.game.players[0].lives, c.livesLost);
  }
}

// A raider a little off the line the warden faces is hit all the same; one beside him is not.
TEST_F(CoreOneCrab, IsHitByBoltsWithinTheEighthTheWardenFaces) {
  struct Case {
    const char* what;
    int dx, dy;  // from the warden, pixels; he faces up
    bool hit;
  } cases[] = {
      {"straight ahead", 0, -70, true},
      {"15 degrees off", 19, -70, true},
      {"40 degrees off", 60, -70, false},
      {"behind", 10, 70, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::Machine m = WithOneCrab(start, c.dx, c.dy);
    m.ram.game.players[0].facing = 0;
    Write(m);
    uint8_t pad[13] = {};
    pad[core::kA] = 1;
    for (int i = 0; i < 20; ++i) Step(pad);
    EXPECT_EQ(Read().ram.game.enemies[0].type == 0xFF, c.hit);
  }
}

// What the player must read changes only rows that every framing of the picture shows.
TEST(CoreScreen, ScoreWaveAndLivesAreDrawnInsideTheRowsAlwaysShown) {
  Session s;
  ASSERT_TRUE(s.started);
  StartOnePlayerGame(1);
  core::Machine m = Read();
  m.ram.game.spawnWait = 600;
  m.ram.game.waveTime = 600;  // past the wave's banner
  auto frame = [&](uint8_t score, uint8_t lives, uint8_t bombs, uint8_t wave, uint8_t high) {
    m.ram.game.players[0].score = score;
    m.ram.game.players[0].lives = lives;
    m.ram.game.players[0].bombs = bombs;
    m.ram.game.wave = wave;
    m.ram.highScore = high;
    Write(m);
    Bytes picture(core::kFrameBytes);
    GetFrameBufferJorvane(picture.data(), core::kScreenW, core::kScreenH);
    return picture;
  };
  const Bytes base = frame(0, 3, 2, 1, 0);
  struct Change {
    const char* what;
    Bytes picture;
  } changes[] = {{"score", frame(47, 3, 2, 1, 0)},
                 {"lives", frame(0, 5, 2, 1, 0)},
                 {"horn blasts", frame(0, 3, 5, 1, 0)},
                 {"wave", frame(0, 3, 2, 12, 0)},
                 {"high score", frame(0, 3, 2, 1, 0x47)}};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    int top = core::kScreenH, bottom = -1;
    for (int i = 0; i < core::kFrameBytes; ++i)
      if (c.picture[size_t(i)] != base[size_t(i)]) {
        const int row = core::kScreenH - 1 - i / (core::kScreenW * 3);  // stored bottom row first
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
    ASSERT_GE(bottom, 0) << "nothing changed";
    EXPECT_GE(top, core::kShownTop);
    EXPECT_LE(bottom, core::kShownBottom);
  }
}
