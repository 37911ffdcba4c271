// The grid metadata document as the client reads it: version router, image choice, ads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engagement/ZylPromoDataParser.h"
#include "engagement/ZylPromoTexturePool.h"
#include "engine/draw/Texture.h"

namespace tw::test {
namespace {

using Json = nlohmann::ordered_json;
using P = ZylPromoDataParser;

// Dereferences the result unchecked, so it is meant for literals that are known to parse; an
// invalid text would be undefined behaviour here.
VersionNumber V(const char* text) { return *VersionNumber::Parse(text); }

TEST(GridVersion, OnlyTwoToFourNonNegativeIntegersAreVersions) {
  // The bad texts cover too few and too many parts, an empty part, a sign, a letter, a leading
  // space and a number too large for 32 bits, which must be refused and not wrapped.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"1.0", true},        {"2.0.1.7", true}, {"0.9", true},   {"1", false},
               {"1.2.3.4.5", false}, {"1..2", false},   {"1.-2", false}, {"1.2a", false},
               {"", false},          {"beta", false},   {" 1.2", false}, {"99999999999.1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(VersionNumber::Parse(c.text).has_value(), c.valid) << c.text;
  // A missing part sorts below a zero, so 1.2 and 1.2.0 are different versions. Parts compare as
  // numbers: as text, "1.10" would come before "1.9".
  EXPECT_LT(V("1.2"), V("1.2.0"));
  EXPECT_LT(V("1.9"), V("1.10"));
  EXPECT_EQ(V("2.0.1").ToString(), "2.0.1");
}

TEST(GridVersion, TheRouterTakesTheAppsVersionOrTheHighestBelowIt) {
  const Json router = {{"1.0", "a"}, {"1.2", "b"}, {"2.0", "c"}};
  struct Case {
    const char* app;
    std::optional<std::string> chosen;
  } cases[] = {
      {"1.5", "1.2"}, {"2.0", "2.0"}, {"0.9", std::nullopt}, {"3.1", "2.0"}, {"1.2", "1.2"}};
  // The result is the router's key, not the value under it. For 1.5 the keys 1.0 and 1.2 qualify
  // and the higher wins; 0.9 lies below them all and gets none.
  for (const Case& c : cases) EXPECT_EQ(P::ParseVersionRouter(router, V(c.app)), c.chosen) << c.app;
  // A key that is no version number fails the router, whichever keys come before it.
  EXPECT_EQ(P::ParseVersionRouter({{"1.0", "a"}, {"latest", "b"}}, V("1.5")), std::nullopt);
  EXPECT_EQ(P::ParseVersionRouter({{"1.0.0.0.0", "a"}}, V("1.5")), std::nullopt);
}

// The size goes into the address, so images of different sizes also have different addresses.
Json Image(int w, int h, const std::string& url = "https://x.test/i.png") {
  return {{"url", url + "?" + std::to_string(w) + "x" + std::to_string(h)},
          {"width", w},
          {"height", h}};
}

TEST(GridImages, TheMainImageFitsThePortraitScreen) {
  // The pair of equal shapes is listed in both orders so that position cannot decide the result:
  // heights 1334 and 2048 are 586 and 128 away from 1920, and 2048 wins each time.
  struct Case {
    std::vector<std::pair<int, int>> images;
    std::pair<int, int> chosen;
  } cases[] = {
      // An exact match wins at once.
      {{{750, 1334}, {1080, 1920}}, {1080, 1920}},
      // Distances 0.45 and 0.39 from 1.78.
      {{{1536, 2048}, {1125, 2436}}, {1125, 2436}},
      // Equal shapes: the height closer to 1920.
      {{{750, 1334}, {1152, 2048}}, {1152, 2048}},
      {{{1152, 2048}, {750, 1334}}, {1152, 2048}},
  };
  for (const Case& c : cases) {
    Json images = Json::array();
    for (auto [w, h] : c.images) images.push_back(Image(w, h));
    auto chosen = P::ParseMainImage(images, 1080, 1920);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Resolution.x, c.chosen.first);
    EXPECT_EQ(chosen->Resolution.y, c.chosen.second);
  }
  // Elements that are no usable image are passed over; none left gives none.
  Json mixed = {"text", 3, {{"url", ""}, {"width", 10}, {"height", 10}}, Image(1280, 720)};
  // A landscape image is accepted for a portrait screen when it is the one usable image left:
  // shape ranks the candidates but does not exclude them.
  EXPECT_EQ(P::ParseMainImage(mixed, 1080, 1920)->Resolution.x, 1280);
  EXPECT_FALSE(P::ParseMainImage(Json::array({"text", Image(0, 5)}), 1080, 1920));
}

TEST(GridImages, ATextureNeedsAnAddressAndASize) {
  EXPECT_TRUE(P::ParseTexture(Image(5, 5)));
  // A size may be written as digits in a string; "wide" below shows that other text is refused.
  EXPECT_TRUE(P::ParseTexture({{"url", "u"}, {"width", "64"}, {"height", 32}}));
  for (const Json& bad :
       {Json{{"url", "u"}, {"width", 0}, {"height", 5}}, Json{{"url", "u"}, {"height", 5}},
        Json{{"url", "u"}, {"width", -4}, {"height", 5}},
        Json{{"url", "u"}, {"width", "wide"}, {"height", 5}},
        Json{{"url", ""}, {"width", 5}, {"height", 5}}, Json{{"width", 5}, {"height", 5}},
        Json("u")})
    EXPECT_FALSE(P::ParseTexture(bad)) << bad.dump();
  // The local name is the address's hash in upper-case hexadecimal, stable and plain.
  auto t = P::ParseTexture(Image(5, 5));
  EXPECT_EQ(t->LocalFileName, PromoLocalFileName(t->URL));
  // A fixed value pins the hash itself. The comparison above would still hold if the function
  // changed, but files stored under the old names would no longer be found.
  EXPECT_EQ(PromoLocalFileName("a"), "E40C292C");
  EXPECT_EQ(t->LocalFileName.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

Json Ad(const std::string& name) {
  return {{"enabled", 1},
          {"storelink", "market://details?id=" + name},
          {"iconimage", Image(256, 256, "https://x.test/" + name + "-icon")},
          {"mainimages", Json::array({Image(1280, 720, "https://x.test/" + name)})}};
}

// The smallest document that parses whole: the router maps version 1.0 to "set", the set lists ad
// names, and each name is a top-level object of its own. Tests damage one link of this chain at a
// time. In these initializer lists a list of pairs with text first becomes an object and a list of
// plain strings an array.
Json Document() {
  Json doc;
  doc["GridRouter"] = {{"1.0", "set"}};
  doc["set"] = {{"SystemEnabled", 1}, {"FirstAd", "b"}, {"Ads", {"a", "b", "c"}}};
  doc["PressToPlayString"] = {{"default", "PLAY FOR FREE"}, {"fr", "JOUER"}, {"de", ""}};
  for (const char* name : {"a", "b", "c"}) doc[name] = Ad(name);
  return doc;
}

// Version 1.0 equals the router's one key, and 1280 x 720 is the exact size of the ads' main
// image, so neither choice gets in the way of what a test changes.
P::MetadataContext Context(const char* language = "fr") {
  return {"GridRouter", V("1.0"), language, 1280, 720};
}

TEST(GridMetadata, AGoodDocumentGivesItsSetAdsAndButtonText) {
  auto meta = P::ParseMetadata(Document().dump(), Context());
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsSystemEnabled);
  EXPECT_EQ(meta->launchButtonMeta.FirstAd, "b");
  EXPECT_EQ(meta->PressToPlayString, "JOUER");
  ASSERT_EQ(meta->allAds.size(), 3u);
  EXPECT_EQ(meta->allAds[1].Name, "b");
  EXPECT_EQ(meta->allAds[1].StoreURL, "market://details?id=b");
  EXPECT_EQ(meta->allAds[1].FullScreenTexture.Resolution.x, 1280);
  // A language without its own text, or with an empty one, gets the default.
  EXPECT_EQ(P::ParseMetadata(Document().dump(), Context("it"))->PressToPlayString, "PLAY FOR FREE");
  EXPECT_EQ(P::ParseMetadata(Document().dump(), Context("de"))->PressToPlayString, "PLAY FOR FREE");
  // The platform's own key wins.
  Json android = Document();
  // Both sets are present and differ in SystemEnabled, so reading false proves that the suffixed
  // one was taken.
  android["set-android"] = {{"SystemEnabled", 0}, {"Ads", {"a"}}};
  EXPECT_FALSE(P::ParseMetadata(android.dump(), Context())->IsSystemEnabled);
}

TEST(GridMetadata, BrokenAdsAreSkippedAndTheRestKept) {
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
  } cases[] = {
      {"enabled absent", [](Json& ad) { ad.erase("enabled"); }},
      {"enabled 0", [](Json& ad) { ad["enabled"] = 0; }},
      {"enabled unreadable", [](Json& ad) { ad["enabled"] = "yes"; }},
      {"storelink empty", [](Json& ad) { ad["storelink"] = ""; }},
      {"storelink a number", [](Json& ad) { ad["storelink"] = 5; }},
      {"iconimage a string", [](Json& ad) { ad["iconimage"] = "icon.png"; }},
      {"iconimage without size", [](Json& ad) { ad["iconimage"].erase("width"); }},
      {"mainimages an object", [](Json& ad) { ad["mainimages"] = Json::object(); }},
      {"mainimages empty", [](Json& ad) { ad["mainimages"] = Json::array(); }},
  };
  // Damage touches ad "a" alone, in a fresh document for each case. With "a" gone, "b" moves up to
  // position 0, which shows that the remaining ads keep their order without a gap.
  for (const Case& c : cases) {
    Json doc = Document();
    c.damage(doc["a"]);
    auto meta = P::ParseMetadata(doc.dump(), Context());
    ASSERT_TRUE(meta) << c.what;
    ASSERT_EQ(meta->allAds.size(), 2u) << c.what;
    EXPECT_EQ(meta->allAds[0].Name, "b") << c.what;
  }
  Json missing = Document();
  // The set still lists "c", but a name without an object behind it is skipped like a damaged ad.
  missing.erase("c");
  EXPECT_EQ(P::ParseMetadata(missing.dump(), Context())->allAds.size(), 2u);
}

TEST(GridMetadata, ADocumentWithoutRouterSetOrAdsGivesNone) {
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
  } cases[] = {
      {"no router", [](Json& d) { d.erase("GridRouter"); }},
      {"router a list", [](Json& d) { d["GridRouter"] = Json::array({"1.0"}); }},
      {"router key no version", [](Json& d) { d["GridRouter"]["next"] = "set"; }},
      {"no version at or below",
       [](Json& d) {
         // The app is 1.0, below the single key 4.0, so no set can be chosen.
         d["GridRouter"] = {{"4.0", "set"}};
       }},
      {"set missing", [](Json& d) { d.erase("set"); }},
      {"no Ads", [](Json& d) { d["set"].erase("Ads"); }},
      {"Ads an object", [](Json& d) { d["set"]["Ads"] = Json::object(); }},
  };
  for (const Case& c : cases) {
    Json doc = Document();
    c.damage(doc);
    EXPECT_FALSE(P::ParseMetadata(doc.dump(), Context())) << c.what;
  }
  // Empty, cut-off and non-object texts must come back as no value; an exception from the JSON
  // parser would fail the test.
  for (const char* text : {"", "[1,2]", "{\"GridRouter\":", "null", "{\"a\":1}"})
    EXPECT_FALSE(P::ParseMetadata(std::string_view(text), Context())) << text;
  EXPECT_FALSE(P::ParseMetadata(std::nullopt, Context()));
  // "SystemEnabled" that cannot be read is off, not a failure.
  Json off = Document();
  off["set"]["SystemEnabled"] = "on";
  EXPECT_FALSE(P::ParseMetadata(off.dump(), Context())->IsSystemEnabled);
}

TEST(GridPool, CountsStopAtZeroAndOnlyUnshownEntriesGo) {
  ZylPromoTexturePool pool(2);
  auto a = engine::Texture::Solid({1, 2, 3, 255});
  auto b = engine::Texture::Solid({4, 5, 6, 255});
  pool.AddResource("A", a);
  pool.AddResource("B", b);
  EXPECT_FALSE(pool.PoolHasFreeSpace());
  // Each lookup counts as one use, so two lookups give 2, while "B", added but never looked up,
  // stays at zero and is listed as free to go.
  EXPECT_EQ(pool.GetTextureFromResource("A"), a);
  EXPECT_EQ(pool.GetTextureFromResource("A"), a);
  EXPECT_EQ(pool.RefCount("A"), 2);
  EXPECT_EQ(pool.GetResourcessWithNoReference(), std::vector<std::string>{"B"});
  pool.ReleaseResource(a);
  pool.ReleaseResource(a);
  pool.ReleaseResource(a);  // one release too many
  // Three releases against two uses stop at 0. At -1 the next lookup would bring the count to 0,
  // and a texture on screen could be removed.
  EXPECT_EQ(pool.RefCount("A"), 0);
  // Shown once after the extra release, it counts as shown.
  (void)pool.GetTextureFromResource("A");
  EXPECT_EQ(pool.GetResourcessWithNoReference(), std::vector<std::string>{"B"});
  // A sprite the pool does not hold, and none, change nothing.
  pool.ReleaseResource(engine::Texture::Solid({9, 9, 9, 255}));
  pool.ReleaseResource(nullptr);
  EXPECT_EQ(pool.RefCount("A"), 1);
  EXPECT_TRUE(pool.IsResourceLoaded(b));
  // The first call removes the entry and the second finds nothing, which the return value tells
  // apart.
  EXPECT_TRUE(pool.FreeUpPoolSlot("B"));
  EXPECT_FALSE(pool.FreeUpPoolSlot("B"));
  EXPECT_FALSE(pool.IsResourceLoaded(b));
  EXPECT_TRUE(pool.PoolHasFreeSpace());
  // This brings the count of "A" from 1 to 0, so the cleaning that follows may take it; "B" has
  // already gone, and the pool ends empty.
  pool.ReleaseResource(a);
  pool.CleanResourcesWithNoReferences();
  EXPECT_EQ(pool.size(), 0u);
}

}  // namespace
}  // namespace tw::test
