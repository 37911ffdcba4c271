// The grid client's sync against the real local services: metadata, images, the local folder,
// the pools and the downloads' bounds.
#include <algorithm>
#include <utility>

#include "engagement/GridPromoFixture.h"
#include "engagement/SomethingHere.h"
#include "engine/draw/Texture.h"

namespace tw::test {
namespace {

using Json = nlohmann::ordered_json;

// Every reply is held back at its first look, as on a slow network, so that a request made right
// after another surely finds it running.
class LateFirstLook final : public platform::HttpClient {
 public:
  explicit LateFirstLook(platform::HttpClient& inner) : inner_(inner) {}
  std::unique_ptr<platform::HttpTransfer> Start(platform::HttpRequest request) override {
    return std::make_unique<Transfer>(inner_.Start(std::move(request)));
  }

 private:
  class Transfer final : public platform::HttpTransfer {
   public:
    explicit Transfer(std::unique_ptr<platform::HttpTransfer> inner) : inner_(std::move(inner)) {}
    bool IsDone() override { return std::exchange(looked_, true) && inner_->IsDone(); }
    const platform::HttpResponse& response() const override { return inner_->response(); }

   private:
    std::unique_ptr<platform::HttpTransfer> inner_;
    bool looked_ = false;
  };
  platform::HttpClient& inner_;
};

TEST_F(GridPromoTest, TheSyncKeepsTheSetsImagesAndDropsWhatNoAdNames) {
  // Left over from an earlier set, and from a download cut short.
  fs::create_directories(Local());
  fs::create_directories(folder / "grid_incoming");
  ASSERT_TRUE(platform::WriteFileAtomic(Local() / "0BSOLETE", std::string_view("old")));
  ASSERT_TRUE(platform::WriteFileAtomic(folder / "grid_incoming" / "HALF", std::string_view("x")));
  ASSERT_TRUE(StartAndSync());
  EXPECT_FALSE(fs::exists(folder / "grid_incoming" / "HALF"));
  EXPECT_EQ(ZylPromo::MetaDataURL(), server.Origin() + "/info");

  const auto& meta = ZylPromo::MetaData();
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsSystemEnabled);
  EXPECT_EQ(meta->launchButtonMeta.FirstAd, "lantern_drift");
  EXPECT_EQ(meta->PressToPlayString, "JOUER GRATUITEMENT");
  ASSERT_EQ(meta->allAds.size(), 4u);
  std::vector<std::string> expected = {"settings.json"};
  for (const ZylPromoAd& ad : meta->allAds) {
    // The landscape picture that matches the 1280 x 720 screen.
    EXPECT_EQ(ad.FullScreenTexture.Resolution.x, 1280) << ad.Name;
    EXPECT_EQ(ad.FullScreenTexture.Resolution.y, 720) << ad.Name;
    expected.push_back(ad.IconTexture.LocalFileName);
    expected.push_back(ad.FullScreenTexture.LocalFileName);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(LocalNames(), expected);

  // Each file is the server's picture, whole.
  const ZylPromoAd& first = meta->allAds[0];
  auto drawn = Services::DrawGridPicture("orbit_courier-icon");
  ASSERT_TRUE(drawn);
  EXPECT_EQ(Read(Local() / first.IconTexture.LocalFileName),
            std::string(drawn->begin(), drawn->end()));

  // A second sync finds everything local and downloads no picture again. It replaces the
  // metadata, so the name is kept aside first.
  const std::string picture = first.FullScreenTexture.LocalFileName;
  const auto stamp = fs::last_write_time(Local() / picture);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(fs::last_write_time(Local() / picture), stamp);
  EXPECT_EQ(LocalNames(), expected);
}

TEST_F(GridPromoTest, OnlyAnAcceptedReplyReplacesTheStoredMetadata) {
  ASSERT_TRUE(StartAndSync());
  ASSERT_TRUE(ZylPromo::MetaData());
  const std::string stored = Read(Local() / "settings.json");
  ASSERT_GT(stored.size(), 1024u);

  const std::string longButBroken = "{\"GridRouter\": " + std::string(2000, ' ') + "[}";
  Json noVersion = Json::parse(Read(ServerGrid() / "metadata.json"));
  noVersion["GridRouter"]["nightly"] = "grid_classic";
  std::string padded = noVersion.dump(2);
  struct Case {
    const char* what;
    std::string reply;
  } cases[] = {{"a server message of 1024 bytes", std::string(1024, 'm')},
               {"a short message", "{\"error\": \"maintenance\"}"},
               {"an empty body", ""},
               {"a long reply that is no JSON", longButBroken},
               {"a router key that is no version", padded}};
  for (const Case& c : cases) {
    WriteServerMetadata(c.reply);
    ASSERT_TRUE(Sync()) << c.what;
    EXPECT_EQ(Read(Local() / "settings.json"), stored) << c.what;
    ASSERT_TRUE(ZylPromo::MetaData()) << c.what;
    EXPECT_EQ(ZylPromo::MetaData()->allAds.size(), 4u) << c.what;
  }

  // 1025 bytes that read as metadata are taken: here a set of one ad.
  Json full = Json::parse(stored);
  Json one;
  one["GridRouter"] = {{"1.0", "grid_classic"}};
  one["grid_classic"] = {{"SystemEnabled", 1}, {"Ads", {"reef_runner"}}};
  one["reef_runner"] = full["reef_runner"];
  std::string text = one.dump();
  ASSERT_LT(text.size(), 1025u);
  text.insert(text.size() - 1, std::string(1025 - text.size(), ' '));
  ASSERT_EQ(text.size(), 1025u);
  WriteServerMetadata(text);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(Read(Local() / "settings.json"), text);
  ASSERT_EQ(ZylPromo::MetaData()->allAds.size(), 1u);
  // The other ads' pictures are gone.
  EXPECT_EQ(LocalNames().size(), 3u);
}

TEST_F(GridPromoTest, AfterAFailedDownloadTheStoredCopyIsUsed) {
  ASSERT_TRUE(StartAndSync());
  const std::string stored = Read(Local() / "settings.json");
  // The service answers with an error status: the stored copy is read again, as if it had arrived.
  ASSERT_TRUE(platform::RemoveFile(ServerGrid() / "metadata.json"));
  ASSERT_TRUE(Sync());
  EXPECT_EQ(Read(Local() / "settings.json"), stored);
  EXPECT_EQ(ZylPromo::MetaData()->allAds.size(), 4u);
}

TEST_F(GridPromoTest, ASwitchedOffSetDownloadsNoPicture) {
  Json doc = Json::parse(Read(ServerGrid() / "metadata.json"));
  doc["grid_classic"]["SystemEnabled"] = 0;
  WriteServerMetadata(doc.dump());
  ASSERT_TRUE(StartAndSync());
  ASSERT_TRUE(ZylPromo::MetaData());
  EXPECT_FALSE(ZylPromo::MetaData()->IsSystemEnabled);
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"settings.json"});
}

TEST_F(GridPromoTest, AFullPoolOfShownImagesLendsNoMoreAndStartsNoDownload) {
  ASSERT_TRUE(StartAndSync());
  const auto& ads = ZylPromo::MetaData()->allAds;
  std::vector<PromoSprite> lent;
  for (int i = 0; i < 3; ++i) {
    lent.push_back(
        ZylPromo::RequestFullScreenTexture(ads[static_cast<size_t>(i)].FullScreenTexture));
    ASSERT_TRUE(lent.back()) << i;
    EXPECT_EQ(lent.back()->width(), 1280);
  }
  // The fourth picture is not on the device either: still no download.
  ASSERT_TRUE(platform::RemoveFile(Local() / ads[3].FullScreenTexture.LocalFileName));
  EXPECT_FALSE(ZylPromo::RequestFullScreenTexture(ads[3].FullScreenTexture));
  EXPECT_FALSE(ZylPromo::Downloads()->HasPendingDownloads());
  // Once one is given back its entry makes room; the missing picture is fetched and lent next.
  ZylPromo::ReleaseFullScreenTexture(lent[0]);
  EXPECT_FALSE(ZylPromo::RequestFullScreenTexture(ads[3].FullScreenTexture));
  EXPECT_TRUE(ZylPromo::Downloads()->IsDownloading(ads[3].FullScreenTexture.LocalFileName));
  ASSERT_TRUE(RunUntil([] { return !ZylPromo::Downloads()->HasPendingDownloads(); }));
  PromoSprite fourth = ZylPromo::RequestFullScreenTexture(ads[3].FullScreenTexture);
  ASSERT_TRUE(fourth);
  auto& pool = ZylPromo::Resources()->mainImagePool();
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(pool.RefCount(ads[3].FullScreenTexture.LocalFileName), 1);
  EXPECT_EQ(pool.RefCount(ads[0].FullScreenTexture.LocalFileName), -1);
}

TEST_F(GridPromoTest, ADamagedLocalPictureIsFetchedAgain) {
  ASSERT_TRUE(StartAndSync());
  const ZylPromoTexture& icon = ZylPromo::MetaData()->allAds[2].IconTexture;
  ASSERT_TRUE(platform::WriteFileAtomic(Local() / icon.LocalFileName, std::string(4000, 'x')));
  EXPECT_FALSE(ZylPromo::RequestIconTexture(icon));
  ASSERT_TRUE(RunUntil([] { return !ZylPromo::Downloads()->HasPendingDownloads(); }));
  PromoSprite sprite = ZylPromo::RequestIconTexture(icon);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width(), 256);
}

TEST_F(GridPromoTest, DownloadsStayInTheDataFolderAndOnePerName) {
  ASSERT_TRUE(StartAndSync());
  ZylPDownloadManager& downloads = *ZylPromo::Downloads();
  const std::string url = server.Origin() + "/grid/reef_runner-icon.png";
  std::vector<bool> results;
  auto record = [&results](bool ok) { results.push_back(ok); };
  const fs::path outside = folder.path().parent_path() / "outside-grid";
  struct Case {
    std::string name;
    fs::path destination;
  } refused[] = {{"../escaped.png", Local()},
                 {"sub/inner.png", Local()},
                 {"..", Local()},
                 {"", Local()},
                 {"fine.png", outside},
                 {"fine.png", "../outside-grid"},
                 {"fine.png", Local() / ".." / ".." / "outside-grid"}};
  for (const Case& c : refused) downloads.StartDownload(c.name, c.destination, url, false, record);
  EXPECT_EQ(results, std::vector<bool>(std::size(refused), false));
  EXPECT_FALSE(downloads.HasPendingDownloads());
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escaped.png"));

  // A relative folder lies under the data folder; a second request of a running name is dropped.
  LateFirstLook late(*device.device().http);
  ZylPDownloadManager held(downloads.persistentDataPath(), &late);
  held.Initialise(rt->scenes().persistentScene().CreateRoot("Host").Add<SomethingHere>());
  results.clear();
  held.StartDownload("copy.png", "extra", url, false, record);
  held.StartDownload("copy.png", "extra", url, false, record);
  ASSERT_TRUE(RunUntil([&] { return !held.HasPendingDownloads(); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(fs::file_size(folder / "extra" / "copy.png"),
            Services::DrawGridPicture("reef_runner-icon")->size());
  // A missing picture is an HTTP error: nothing is left behind.
  downloads.StartDownload("none.png", "extra", server.Origin() + "/grid/nobody-icon.png", false,
                          record);
  ASSERT_TRUE(RunUntil([&] { return !downloads.HasPendingDownloads(); }));
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_FALSE(fs::exists(folder / "extra" / "none.png"));
  EXPECT_TRUE(fs::is_empty(folder / "grid_incoming"));
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(GridPromoTest, DevelopmentModeAsksThePlainEndpointAndASecondStartChangesNothing) {
  ZylPromo::developmentHost = "127.0.0.1";
  ZylPromo::Configuration config = Config();
  config.DevelopmentMode = true;
  ZylPromo::Initialise(config);
  EXPECT_EQ(ZylPromo::MetaDataURL(), "http://127.0.0.1:8080/info");
  // The transport takes https only: the sync ends with nothing stored and nothing held.
  ASSERT_TRUE(RunUntil([] { return !ZylPromo::SyncInProgress(); }));
  EXPECT_FALSE(ZylPromo::MetaData());
  EXPECT_EQ(LocalNames(), std::vector<std::string>{});

  ZylPromo::Initialise(Config());
  EXPECT_EQ(ZylPromo::MetaDataURL(), "http://127.0.0.1:8080/info");
  EXPECT_TRUE(ZylPromo::Config()->DevelopmentMode);
}

}  // namespace
}  // namespace tw::test
