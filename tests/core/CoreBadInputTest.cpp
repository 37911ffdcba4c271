// Damaged, foreign or out-of-order input is refused and leaves the running game as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "CoreTestSupport.h"

using namespace coretest;

namespace {

std::string Temp(const char* name) { return testing::TempDir() + "/" + name; }

uint32_t Get32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// The record a battery file holds, read the way the file lays it out (header, then record).
int StoredRecord(const std::string& path) {
  const Bytes b = ReadAll(path);
  return b.size() == 32 ? int(Get32(b, 24)) : -1;
}

struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
};

// Ways a file can come to harm; each must be refused.
std::vector<Damage> Damages() {
  return {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"one byte short", [](Bytes& b) { b.pop_back(); }},
      {"one byte more", [](Bytes& b) { b.push_back(0); }},
      {"flipped payload bit", [](Bytes& b) { b[b.size() - 3] ^= 0x10; }},
      {"wrong magic", [](Bytes& b) { b[0] ^= 0xFF; }},
      {"newer version", [](Bytes& b) { b[4] += 1; }},
      {"other cartridge", [](Bytes& b) { b[9] ^= 0x5A; }},
      {"garbage",
       [](Bytes& b) {
         std::mt19937 rng(7);
         for (auto& c : b) c = uint8_t(rng());
       }},
  };
}

}  // namespace

TEST(CoreBadInput, DamagedCartridgesAreRefusedAndTheGameRunsOn) {
  Session s;
  ASSERT_TRUE(s.started);
  StepWithBots(400);
  const Bytes before = State();
  std::vector<Damage> damages = Damages();
  damages.push_back({"identity", [](Bytes& b) { b[36] ^= 1; }});
  damages.push_back({"section table", [](Bytes& b) {
                       // Point the first section past the end and fix the checksum up, so
                       // only the structure check can catch it.
                       b[40 + 4] = 0xFF, b[40 + 5] = 0xFF;
                       const uint32_t crc = uint32_t(crc32(0, b.data() + 40, uInt(b.size() - 40)));
                       for (int i = 0; i < 4; ++i) b[12 + i] = uint8_t(crc >> (8 * i));
                     }});
  for (const auto& d : damages) {
    Bytes rom = s.rom;
    d.apply(rom);
    EXPECT_EQ(StartGameJorvane(rom.data(), int32_t(rom.size())), 0) << d.name;
    EXPECT_EQ(State(), before) << d.name;
  }
  EXPECT_EQ(StartGameJorvane(nullptr, 100), 0);
  EXPECT_EQ(StartGameJorvane(s.rom.data(), -1), 0);
  StepWithBots(1);
  EXPECT_EQ(Frame(), 401u);
}

TEST(CoreBadInput, DamagedStateFilesAreRefusedAndTheGameIsUnchanged) {
  Session s;
  ASSERT_TRUE(s.started);
  StepWithBots(300);
  const std::string good = Temp("good.sav"), bad = Temp("bad.sav");
  ASSERT_TRUE(SaveGameJorvane(good.c_str()));
  const Bytes saved = State();
  StepWithBots(50);
  const Bytes before = State();

  for (const auto& d : Damages()) {
    Bytes file = ReadAll(good);
    d.apply(file);
    WriteAll(bad, file);
    EXPECT_EQ(LoadGameJorvane(bad.c_str(), JORVANE_STATE_CRC), 0) << d.name;
    EXPECT_EQ(State(), before) << d.name;
  }
  EXPECT_EQ(LoadGameJorvane(good.c_str(), JORVANE_STATE_CRC + 1), 0);
  EXPECT_EQ(LoadGameJorvane(Temp("missing.sav").c_str(), JORVANE_STATE_CRC), 0);
  EXPECT_EQ(LoadGameJorvane(nullptr, JORVANE_STATE_CRC), 0);
  EXPECT_EQ(SaveGameJorvane(Temp("no/such/folder.sav").c_str()), 0);
  EXPECT_EQ(State(), before);

  EXPECT_EQ(LoadGameJorvane(good.c_str(), JORVANE_STATE_CRC), 1);
  EXPECT_EQ(State(), saved);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(CoreBadInput, BatteryFilesKeepTheBestRecordAndDamagedOnesAreIgnored) {
  Session s;
  ASSERT_TRUE(s.started);
  const std::string bram = Temp("Bram.sav");
  std::remove(bram.c_str());
  SetBramSavePath(bram.c_str());
  WriteByteAtJorvane(JORVANE_HISCORE_ADDRESS, 0x42);
  SaveBram();
  ASSERT_EQ(StoredRecord(bram), 42);
  const Bytes good = ReadAll(bram);

  // A peer's state with a lower best, in a session that has not read the file, never lowers
  // the stored record.
  WriteByteAtJorvane(JORVANE_HISCORE_ADDRESS, 0x10);
  const Bytes lower = State();
  ShutDownJorvane();
  InitJorvane();
  ASSERT_TRUE(StartGameJorvane(s.rom.data(), int32_t(s.rom.size())));
  SetBramSavePath(bram.c_str());
  SetStateJorvane(lower.data());
  SaveBram();
  EXPECT_EQ(StoredRecord(bram), 42);
  LoadBram();

  // A damaged file is not believed: the core keeps its record and writes it back whole.
  for (const auto& d : Damages()) {
    Bytes file = good;
    d.apply(file);
    WriteAll(bram, file);
    LoadBram();
    SaveBram();
    EXPECT_EQ(StoredRecord(bram), 42) << d.name;
  }
  // A folder as the path holds "Bram.sav" inside it.
  SetBramSavePath(testing::TempDir().c_str());
  SaveBram();
  EXPECT_EQ(StoredRecord(bram), 42);
  // The record is no part of the state: loading it leaves the game untouched.
  const Bytes before = State();
  LoadBram();
  EXPECT_EQ(State(), before);
  std::remove(bram.c_str());
}

TEST(CoreBadInput, AnyStateBytesWithAValidHeaderNeverBreakTheCore) {
  Session s;
  ASSERT_TRUE(s.started);
  StepWithBots(200);
  const Bytes good = State();
  std::mt19937 rng(12345);
  Bytes frame(320 * 240 * 3);
  for (int round = 0; round < 40; ++round) {
    Bytes state = good;
    // Keep the 16-byte header (magic, layout, cartridge); scramble some or all of the rest.
    const size_t from = 16 + rng() % 8000, to = round % 4 == 0 ? state.size() : from + 4000;
    for (size_t i = from; i < to && i < state.size(); ++i) state[i] = uint8_t(rng());
    SetStateJorvane(state.data());
    StepWithBots(30);
    GetFrameBufferJorvane(frame.data(), 320, 240);
    EXPECT_EQ(GetValueAtJorvane(JORVANE_HISCORE_ADDRESS, 0, 0) >= 0, true);
  }
  // A block without the header is refused outright.
  SetStateJorvane(good.data());
  Bytes foreign(JORVANE_STATE_SIZE, 0xAB);
  SetStateJorvane(foreign.data());
  EXPECT_EQ(State(), good);
}

TEST(CoreBadInput, EveryEntryPointIsHarmlessOutOfOrder) {
  auto pokeAll = [] {
    uint8_t buffer[320 * 240 * 3] = {};
    uint8_t pad[13] = {1, 1, 1};
    static uint8_t state[JORVANE_STATE_SIZE];
    SetBramSavePath(nullptr);
    SetBramSavePath("/nonexistent/dir/");
    LoadBram();
    SaveBram();
    UpdateJorvane();
    UpdateInMicroJorvane(-5);
    UpdateSinglePlayJorvane();
    GetFrameBufferJorvane(buffer, 320, 240);
    GetFrameBufferJorvane(nullptr, 320, 240);
    GetFrameBufferJorvane(buffer, 10, 10);
    EXPECT_EQ(GetFrameRewindBufferJorvane(buffer, 320, 240), 0);
    SetupGameReWindStateJorvane(15);
    LoadGameReWindStateJorvane();
    UpdateInputJorvane(pad, nullptr);
    UpdateInputJorvane(nullptr, nullptr);
    UpdateInputP1Jorvane(nullptr);
    UpdateInputP2Jorvane(pad);
    GetStateJorvane(state);
    GetStateJorvane(nullptr);
    SetStateJorvane(state);
    SetStateJorvane(nullptr);
    EXPECT_EQ(SaveGameJorvane("/tmp/never-written.sav"), 0);
    EXPECT_EQ(LoadGameJorvane("/tmp/never-written.sav", JORVANE_STATE_CRC), 0);
    EXPECT_EQ(LZ4Compress(nullptr, state, 10, 10), 0);
    EXPECT_LT(LZ4DeCompress(state, nullptr, 10, 10), 0);
    EnableSoundJorvane(1);
    UpdateContext(1);
    OnPauseJorvane();
    OnResumeJorvane();
    OnEnterBackGroundJorvane();
    OnEnterForeGroundJorvane();
    EXPECT_EQ(GetValueAtJorvane(JORVANE_HISCORE_ADDRESS, 1, 1), 0);
    WriteValueAtJorvane(JORVANE_HISCORE_ADDRESS, 5, 1);
    EXPECT_EQ(GetByteAtJorvane(0xFF0000), 0);
    WriteByteAtJorvane(0xFF0000, 1);
    EXPECT_EQ(GetRomAtJorvane(0), 0);
    WriteRomAtJorvane(0, 1);
    EnableSixButtonControllJorvane(1);
    SendQuitMessageToOther();
    ClientReConnectJorvane();
    EXPECT_EQ(IsInMultiplayerModeJorvane(), 0);
    EXPECT_EQ(IsClientConnectedJorvane(), 0);
    EXPECT_EQ(IsClientConnectedtoServerJorvane(), 0);
    WaitingForClientConnectedJorvane();
    ForcedOnlineThreadUpdateJorvane(1);
    SetEmulatorForMultiPlayerJorvane();
    EXPECT_EQ(IsInMultiplayerModeJorvane(), 0);  // no link, no two-player mode
    EXPECT_EQ(CreateServerJorvane(nullptr, 7778), 0u);
    EXPECT_EQ(CreateServerJorvane("not an address", 7778), 0u);
    EXPECT_EQ(CreateServerJorvane("127.0.0.1", 0), 0u);
    EXPECT_EQ(CreateClientJorvane(0, 7778), 0);
    DestroyedClientServerJorvane();
    DestroyedClientServerJorvane();
  };
  pokeAll();  // before the first start
  ShutDownJorvane();
  {
    Session s;
    ASSERT_TRUE(s.started);
  }
  pokeAll();  // after the end
  ShutDownJorvane();
  ShutDownJorvane();
  InitJorvane();  // initialised but never started
  pokeAll();
  ShutDownJorvane();
}

TEST(CoreMemory, ReadsAndWritesFollowTheConsoleBus) {
  Session s;
  ASSERT_TRUE(s.started);
  struct Case {
    uint32_t address;
    int isShort, isDecimal;
    uint32_t write;
    int32_t read;
  };
  // 0xFFF000 lies in free work RAM; the game never touches it.
  const Case cases[] = {
      {0xFFF000, 0, 0, 0x47, 0x47},      // a byte as stored
      {0xFFF000, 0, 1, 47, 0x47},        // binary 47 read as BCD
      {0xFFF000, 1, 0, 0x1234, 0x1234},  // 16 bits, big-endian
      {0xFFF000, 1, 1, 1234, 0x1234},
      {0xFFFFFF, 1, 0, 0xBEEF, 0},  // a short that would run off the end
      {0xFEFFFF, 0, 0, 0x55, 0},    // below work RAM
      {0x1000000, 0, 0, 0x55, 0},   // above the bus
  };
  for (const auto& c : cases) {
    WriteValueAtJorvane(c.address, c.write, c.isShort);
    EXPECT_EQ(GetValueAtJorvane(c.address, c.isShort, c.isDecimal), c.read)
        << std::hex << c.address;
  }
  WriteValueAtJorvane(0xFFF010, 0xABCD, 1);
  EXPECT_EQ(GetByteAtJorvane(0xFFF010), 0xAB);
  EXPECT_EQ(GetByteAtJorvane(0xFFF011), 0xCD);
  EXPECT_EQ(GetRomAtJorvane(0), 'T');
  EXPECT_EQ(GetRomAtJorvane(uint32_t(s.rom.size())), 0);
}

TEST(CoreLz4, BlocksRoundTripAndDamagedOnesAreRefused) {
  Session s;
  ASSERT_TRUE(s.started);
  StepWithBots(100);
  const Bytes state = State();
  Bytes packed(JORVANE_STATE_SIZE), back(JORVANE_STATE_SIZE);
  const int n = LZ4Compress(state.data(), packed.data(), JORVANE_STATE_SIZE, JORVANE_STATE_SIZE);
  ASSERT_GT(n, 0);
  EXPECT_LT(n, JORVANE_STATE_SIZE / 4);
  EXPECT_EQ(LZ4DeCompress(packed.data(), back.data(), n, JORVANE_STATE_SIZE), JORVANE_STATE_SIZE);
  EXPECT_EQ(back, state);
  EXPECT_LE(LZ4Compress(state.data(), packed.data(), JORVANE_STATE_SIZE, 16), 0);  // no room
  std::mt19937 rng(3);
  for (auto& c : packed) c = uint8_t(rng());
  EXPECT_LT(LZ4DeCompress(packed.data(), back.data(), n, JORVANE_STATE_SIZE), 0);
}
