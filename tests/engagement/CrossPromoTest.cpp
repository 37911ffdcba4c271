/*
 * Runs the cross-promotion manager against a local server and checks what it downloads, caches and
 * shows. A StartManager call acts as a new run of the app over the same cache folder and settings,
 * so tests chain several to see what one run leaves to the next. Success is awaited with Complete,
 * giving up with RunUntil on isNotCompletedCrossPromo, and gifRequests tells a download from a
 * cache hit. Faults come from an edited router document, damaged cache files or small GIFs encoded
 * here.
 */
#include <gif_lib.h>

#include <locale>

#include "engagement/PromoFixture.h"
#include "engine/draw/Texture.h"
#include "services/PromoArt.h"

namespace tw::test {
namespace {

// The error_code overload makes a folder that cannot be opened count as 0 instead of throwing.
// Subfolders are not entered.
int CountFiles(const fs::path& folder, const std::string& suffix) {
  int n = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    n += entry.path().string().ends_with(suffix);
  return n;
}

// A number format with a decimal comma, as some device languages have.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(PromoTest, TheFirstStartDownloadsAndCachesEveryGifAndTheSecondDownloadsNone) {
  // Streams created from here on take the global locale and would write 0.06 as "0,06", which the
  // delay file must not contain. The locale object owns the facet and deletes it, so the bare new
  // needs no delete. The old locale is kept to be put back below.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  CrossPromoManager& first = StartManager();
  ASSERT_TRUE(Complete(first));
  EXPECT_EQ(first.gifRequests(), 3);
  ASSERT_EQ(first.listObj().size(), 3u);
  EXPECT_EQ(first.listObj()[1].gifName, "Lantern Drift");
  EXPECT_EQ(first.listObj()[1].index, 1);
  EXPECT_EQ(first.listObj()[2].storeLink, "market://details?id=net.tuskwarden.golem");
  // 24, 30 and 20 frames, each cached as PNG with its delay, written with a decimal point.
  EXPECT_EQ(SpriteFrames::Get().GetSpriteFrame(0).size(), 24u);
  EXPECT_EQ(SpriteFrames::Get().GetSpriteFrame(1).size(), 30u);
  EXPECT_EQ(SpriteFrames::Get().GetSpriteFrame(2).size(), 20u);
  EXPECT_EQ(CountFiles(Cache() / "1", ".png"), 30);
  std::string delays = Read(Cache() / "0" / "CrossPromo_delay.txt");
  std::string expected = "0.06";
  // One delay is already in the text, so 23 more with a dash in front make 24, one for each frame.
  for (int i = 1; i < 24; ++i) expected += "-0.06";
  EXPECT_EQ(delays, expected);
  std::locale::global(before);
  EXPECT_TRUE(CrossPromoManager::completedCreateGif());
  EXPECT_EQ(CrossPromoManager::cacheVersion(), "1");
  EXPECT_FALSE(CrossPromoManager::needRedownload());
  EXPECT_TRUE(fs::exists(Cache() / "RouterMeta.json"));

  CrossPromoManager& second = StartManager();
  ASSERT_TRUE(Complete(second));
  EXPECT_EQ(second.gifRequests(), 0);
  EXPECT_EQ(SpriteFrames::Get().size(), 74u);
  // The three entries are numbered 0 to 2, so 3 is the frame and 2 the entry. Its delay has been
  // through the text file, hence the comparison with a tolerance.
  auto frame = SpriteFrames::Get().GetSprite(3, 2);
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->delay, 0.05f);
  EXPECT_EQ(frame->texture->width(), 240);
}

TEST_F(PromoTest, ADamagedCacheEntryIsDownloadedAgainAndOnlyThatOne) {
  ASSERT_TRUE(Complete(StartManager()));
  // A frame cut short, and a missing delay file.
  ASSERT_TRUE(
      platform::WriteFileAtomic(Cache() / "1" / "CrossPromo_3.png", std::string("\x89PNG")));
  fs::remove(Cache() / "2" / "CrossPromo_delay.txt");
  CrossPromoManager& again = StartManager();
  ASSERT_TRUE(Complete(again));
  // Entry 1 has the broken frame and entry 2 lacks its delays; entry 0 is whole and must not be
  // requested, which leaves two downloads.
  EXPECT_EQ(again.gifRequests(), 2);
  EXPECT_EQ(SpriteFrames::Get().GetSpriteFrame(1).size(), 30u);
  EXPECT_TRUE(fs::exists(Cache() / "2" / "CrossPromo_delay.txt"));
}

TEST_F(PromoTest, AnExitDuringTheDownloadJoinsTheWritersAndLeavesNoCacheToTrust) {
  StartManager();
  // Six of the 74 frames are enough to show that writing has begun, while the run is still far
  // from complete.
  ASSERT_TRUE(RunUntil([] { return SpriteFrames::Get().size() >= 6; }));
  // The next process: the first one's frame writers end with it.
  CrossPromoManager& next = StartManager();
  EXPECT_FALSE(CrossPromoManager::completedCreateGif());
  EXPECT_EQ(CrossPromoManager::cacheVersion(), "");
  ASSERT_TRUE(Complete(next));
  EXPECT_EQ(next.gifRequests(), 3);
}

TEST_F(PromoTest, ANewLanguageOrVersionDownloadsAgainAndMarksComeOnlyWithCompletion) {
  ASSERT_TRUE(Complete(StartManager()));
  device.locale->language = "fr";
  CrossPromoManager& french = StartManager();
  ASSERT_TRUE(Complete(french));
  EXPECT_EQ(french.gifRequests(), 3);
  EXPECT_EQ(device.device().settings->GetString(CrossPromoManager::kLanguageKey, ""), "French");

  // A new version whose second GIF is gone: the old version and an incomplete cache stay.
  auto router = Router();
  router["radedidori_voveri"]["version"] = "2";
  router["tw_lanterns"]["url"] = server.Origin() + "/CindralStandalone/Image/cpp/missing.gif";
  WriteRouter(router);
  CrossPromoManager& broken = StartManager();
  EXPECT_TRUE(RunUntil([&] { return broken.isNotCompletedCrossPromo(); }));
  // The extra half second gives work still under way a chance to set the completion marks wrongly
  // before they are checked.
  RunFor(0.5);
  EXPECT_FALSE(broken.isCompleteDownloadGif());
  EXPECT_EQ(CrossPromoManager::cacheVersion(), "1");
  EXPECT_FALSE(CrossPromoManager::completedCreateGif());
}

TEST_F(PromoTest, AnOfflineStartReplaysACompleteCacheAndWaitsWithoutOne) {
  ASSERT_TRUE(Complete(StartManager()));
  device.reachability->reachable = false;
  GameConfigs::isUpdateCountryIndexCompleted = false;  // the legal check runs only online
  CrossPromoManager& offline = StartManager();
  ASSERT_TRUE(Complete(offline));
  EXPECT_EQ(offline.gifRequests(), 0);
  EXPECT_EQ(offline.listObj().size(), 3u);

  // An interrupted run leaves no complete cache: the next offline start waits for the network.
  ASSERT_TRUE(device.device().settings->SetInt(CrossPromoManager::kCompletedKey, 0));
  CrossPromoManager& waiting = StartManager();
  RunFor(0.5);
  EXPECT_FALSE(waiting.isCompleteDownloadGif());
  // Waiting for the network is a third state, neither complete nor given up. The same manager must
  // go on by itself once the network is back.
  EXPECT_FALSE(waiting.isNotCompletedCrossPromo());
  device.reachability->reachable = true;
  ASSERT_TRUE(Complete(waiting));
  // Online, the same version's whole entries are taken from the cache.
  EXPECT_EQ(waiting.gifRequests(), 0);
  EXPECT_TRUE(CrossPromoManager::completedCreateGif());
}

TEST_F(PromoTest, DisabledAndUnreadableEntriesAreLeftOutAndTheRestAreNumberedInOrder) {
  auto router = Router();
  // Five ids go in and two come out: tw_lanterns is disabled, tw_ghost is given no entry here, and
  // tw_bool has a boolean where a number is expected. The golem, last in the list, therefore gets
  // index 1 and not 4, and its 20 frames are stored under 1 too.
  router["radedidori_voveri"]["ads"] =
      nlohmann::ordered_json::array({"tw_orbit", "tw_lanterns", "tw_ghost", "tw_bool", "tw_golem"});
  router["tw_lanterns"]["enabled"] = 0;
  router["tw_bool"] = router["tw_orbit"];
  router["tw_bool"]["enabled"] = true;
  // The platform key wins over the plain one.
  router["tw_golem"]["name-android"] = "Pebble Golem (Android)";
  WriteRouter(router);
  CrossPromoManager& manager = StartManager();
  ASSERT_TRUE(Complete(manager));
  ASSERT_EQ(manager.listObj().size(), 2u);
  EXPECT_EQ(manager.listObj()[0].ad_id, "tw_orbit");
  EXPECT_EQ(manager.listObj()[1].ad_id, "tw_golem");
  EXPECT_EQ(manager.listObj()[1].index, 1);
  EXPECT_EQ(manager.listObj()[1].gifName, "Pebble Golem (Android)");
  EXPECT_EQ(SpriteFrames::Get().GetSpriteFrame(1).size(), 20u);
}

TEST_F(PromoTest, ARouterWithoutAUsableEntryEndsTheWait) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> change;
  };
  const Case cases[] = {
      {"no router", [](auto& r) { r.erase("radedidori_voveri"); }},
      {"android key only",
       [](auto& r) {
         // A platform suffix that works for an entry's name does not work for the router itself:
         // with just the suffixed key there is no router.
         r["radedidori_voveri-android"] = r["radedidori_voveri"];
         r.erase("radedidori_voveri");
       }},
      {"nothing enabled",
       [](auto& r) {
         for (const char* id : {"tw_orbit", "tw_lanterns", "tw_golem"}) r[id]["enabled"] = 0;
       }},
      {"wrong address", [](auto& r) { r["tw_golem"]["url"] = "ftp://127.0.0.1/tw_golem.gif"; }},
  };
  const auto original = Router();
  for (const Case& c : cases) {
    auto router = original;
    c.change(router);
    WriteRouter(router);
    CrossPromoManager& manager = StartManager();
    EXPECT_TRUE(RunUntil([&] { return manager.isNotCompletedCrossPromo(); }, 10)) << c.name;
    EXPECT_FALSE(manager.isCompleteDownloadGif()) << c.name;
  }
}

// The giflib output callback: UserData is the pointer given to EGifOpen. It must return the number
// of bytes taken, since giflib treats a smaller count as a write error.
int WriteToString(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

// A GIF of `frames` frames of 1 x 1, a tenth of a second each, on a screen of `side` x `side`.
std::string TinyGif(int side, int frames) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToString, &error);
  ColorMapObject* map = GifMakeMapObject(2, nullptr);
  EGifPutScreenDesc(gif, side, side, 1, 0, map);
  GifByteType pixel = 1;
  const GifByteType control[4] = {0, 10, 0, 0};
  for (int f = 0; f < frames; ++f) {
    // The control block applies to the image that follows it, so it has to be written before each
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control);
    EGifPutImageDesc(gif, 0, 0, 1, 1, false, nullptr);
    EGifPutLine(gif, &pixel, 1);
  }
  // Closing writes the trailer through the callback, so it must come before out is returned. The
  // colour map stays the caller's and is freed separately.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

TEST_F(PromoTest, TruncatedHugeAndEmptyGifsFailTheStripWithoutACrash) {
  const auto good = Services::DrawPromoGif("tw_orbit");
  struct Case {
    const char* name;
    std::string bytes;
  };
  // "huge" claims 60000 x 60000 pixels, 3.6 billion, in a file of a few bytes, so the declared
  // size must be refused before memory is taken for it.
  const Case cases[] = {
      {"truncated", std::string(good.begin(), good.begin() + good.size() / 2)},
      {"huge", TinyGif(60000, 1)},
      {"many", TinyGif(4, 241)},
      {"empty", TinyGif(4, 0)},
      {"not a gif", "GIF89a"},
  };
  const auto original = Router();
  // Versions run from 11 to 15, a new one for each case, so no case can be answered from an
  // earlier cache.
  int version = 10;
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::WriteFileAtomic(Promo() / "bad.gif", std::string_view(c.bytes)));
    auto router = original;
    router["radedidori_voveri"]["version"] = std::to_string(++version);
    router["tw_lanterns"]["url"] = server.Origin() + "/CindralStandalone/Image/cpp/bad.gif";
    WriteRouter(router);
    CrossPromoManager& manager = StartManager();
    EXPECT_TRUE(RunUntil([&] { return manager.isNotCompletedCrossPromo(); }, 10)) << c.name;
    RunFor(0.3);
    EXPECT_FALSE(manager.isCompleteDownloadGif()) << c.name;
    EXPECT_TRUE(SpriteFrames::Get().GetSpriteFrame(1).empty()) << c.name;
    EXPECT_FALSE(CrossPromoManager::completedCreateGif()) << c.name;
  }
}

}  // namespace
}  // namespace tw::test
