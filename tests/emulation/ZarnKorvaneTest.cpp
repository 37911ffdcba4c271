/*
 * Drives the real core library through its wrapper: opening it, starting a cartridge, moving
 * states in and out as raw bytes, LZ4 blocks and files, writing the battery file and rewinding.
 * Each Bridge test gets its own core and temporary folder, and begins by starting the cartridge,
 * since states, saves and rewinding need a running game. Most checks are on refusals: bad input
 * must be turned down and the running state left as it was.
 */
#include "emulation/ZarnKorvane.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <filesystem>

#include "emulation/PlayFixture.h"

namespace {

using tw::ZarnKorvane;

// Member order matters: the device is declared first and so destroyed last, which keeps the
// temporary folder in place until the core is gone.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    auto library = tw::CoreLibrary::Open(TW_CORE_LIBRARY_PATH);
    ASSERT_TRUE(library) << library.error();
    core = std::make_unique<ZarnKorvane>(*library);
    core->Init();
    // Set before any game starts, so that the battery file lands in the temporary folder.
    core->EmulatorSetBramSavePath((device.Root() / "Bram.sav").string());
    std::string rom = tw::test::ReadText(tw::test::AssetsFolder() / "ROMs/R_EN");
    cartridge.assign(rom.begin(), rom.end());
  }
  void TearDown() override {
    // A failed assertion in SetUp can leave the core unset, and TearDown still runs then.
    if (core) core->Destroyed();
  }
  tw::test::PlayDevice device;
  std::unique_ptr<ZarnKorvane> core;
  std::vector<uint8_t> cartridge;
};

TEST(CoreLibrary, AMissingLibraryIsRefusedWithItsPath) {
  auto missing = tw::CoreLibrary::Open("/nonexistent/libjOrvaneDX.so");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/libjOrvaneDX.so"), std::string::npos);
}

TEST_F(Bridge, OnlyAWholeCartridgeStarts) {
  // Half the cartridge: the right beginning, but not the whole of it.
  std::vector<uint8_t> damaged(cartridge.begin(), cartridge.begin() + cartridge.size() / 2);
  EXPECT_FALSE(core->StartGame({}));
  EXPECT_FALSE(core->StartGame(damaged));
  EXPECT_TRUE(core->StartGame(cartridge));
}

TEST_F(Bridge, StatesKeepTheirLengthRules) {
  ASSERT_TRUE(core->StartGame(cartridge));
  auto raw = core->GetGameState();
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->size(), ZarnKorvane::STATE_SIZE);
  auto packed = core->GetGameState(true);
  ASSERT_TRUE(packed);
  EXPECT_LT(packed->size(), ZarnKorvane::STATE_SIZE);
  EXPECT_TRUE(core->SetGameState(*raw).ok());
  EXPECT_TRUE(core->SetGameState(*packed, true).ok());

  // A block of a buffer that is not one state, and bytes that are no block, never reach the core.
  std::vector<uint8_t> shortState(ZarnKorvane::STATE_SIZE - 1, 7);
  // LZ4_compressBound gives the worst-case size, so compression can't run out of room; the resize
  // then cuts the buffer to the bytes really used. The result is a well-formed block, wrong only
  // in that it unpacks to one byte less than a state.
  std::vector<uint8_t> shortBlock(LZ4_compressBound(static_cast<int>(shortState.size())));
  shortBlock.resize(static_cast<size_t>(LZ4_compress_default(
      reinterpret_cast<const char*>(shortState.data()), reinterpret_cast<char*>(shortBlock.data()),
      static_cast<int>(shortState.size()), static_cast<int>(shortBlock.size()))));
  // One byte too many, the other side of the same limit. Unpacking into a buffer of exactly one
  // state has to fail here, not write past its end.
  std::vector<uint8_t> longState(ZarnKorvane::STATE_SIZE + 1, 7);
  std::vector<uint8_t> longBlock(LZ4_compressBound(static_cast<int>(longState.size())));
  longBlock.resize(static_cast<size_t>(LZ4_compress_default(
      reinterpret_cast<const char*>(longState.data()), reinterpret_cast<char*>(longBlock.data()),
      static_cast<int>(longState.size()), static_cast<int>(longBlock.size()))));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool compressed;
  } refused[] = {
      {"short raw", shortState, false},
      {"long raw", longState, false},
      {"empty raw", {}, false},
      {"short block", shortBlock, true},
      {"long block", longBlock, true},
      {"empty block", {}, true},
      {"not a block", std::vector<uint8_t>(300, 0xFF), true},
      {"oversized block", std::vector<uint8_t>(2 * ZarnKorvane::STATE_SIZE, 0), true},
  };
  for (const auto& c : refused)
    EXPECT_FALSE(core->SetGameState(c.bytes, c.compressed).ok()) << c.what;
  // The refused ones left the state as it was.
  EXPECT_EQ(core->GetGameState(), raw);
}

TEST_F(Bridge, StateFilesLoadOnlyWithTheirCheckValue) {
  ASSERT_TRUE(core->StartGame(cartridge));
  std::string path = (device.Root() / "0.sav").string();
  ASSERT_TRUE(core->SaveGame(path));
  EXPECT_TRUE(core->LoadGame(path, ZarnKorvane::STATE_CRC));
  // The file is the one just accepted; only the expected value differs, so a mismatch alone is
  // enough for refusal.
  EXPECT_FALSE(core->LoadGame(path, ZarnKorvane::STATE_CRC + 1));
  tw::test::WriteText(device.Root() / "bad.sav", "not a state");
  EXPECT_FALSE(core->LoadGame((device.Root() / "bad.sav").string(), ZarnKorvane::STATE_CRC));
  EXPECT_FALSE(core->LoadGame((device.Root() / "none.sav").string(), ZarnKorvane::STATE_CRC));
  // Saving doesn't create the missing parent folder; it reports failure.
  EXPECT_FALSE(core->SaveGame((device.Root() / "no-folder" / "0.sav").string()));
}

TEST_F(Bridge, PausingWritesTheBatteryFile) {
  ASSERT_TRUE(core->StartGame(cartridge));
  core->OnPause();
  EXPECT_TRUE(std::filesystem::exists(device.Root() / "Bram.sav"));
}

TEST_F(Bridge, RewindAtTheEndOfTheHistoryLeavesTheFrame) {
  ASSERT_TRUE(core->StartGame(cartridge));
  core->SetupGameReWind(15);
  // Runs the game for thirty updates so that there is some history to step back through.
  for (int i = 0; i < 30; ++i) core->UpdateInMicro(0);
  core->Render();
  // The count proves that at least one step back was possible, and its limit of 10000 ends the
  // loop should the history never run out.
  int frames = 0;
  while (core->RenderFrameRewindBuffer() && frames < 10000) ++frames;
  EXPECT_GT(frames, 0);
  // A copy, because the frame buffer belongs to the core and a further step could overwrite it in
  // place.
  std::vector<uint8_t> shown(core->GetFrameBuffer().begin(), core->GetFrameBuffer().end());
  EXPECT_FALSE(core->RenderFrameRewindBuffer());
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), core->GetFrameBuffer().begin()));
  core->LoadGameReWindState();
}

}  // namespace
