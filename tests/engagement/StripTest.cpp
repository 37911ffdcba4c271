/*
 * Drives the cross promo strip through a real menu scene and checks what it shows, reports and
 * opens. The fixture registers a menu whose builder places a logo over the strip's room, and
 * OpenMenu loads that scene and hands back the pane. Tests that change the router write it before
 * StartManager, then step frames until the pane or the manager reaches the state they need.
 * Results are read from the items' fields, from the attribution log on disk and from the list of
 * opened links. One test feeds a single item directly through SpriteFrames, without the manager.
 */
#include <filesystem>

#include "engagement/CrossPromoPane.h"
#include "engagement/PromoFixture.h"
#include "engagement/views/EngagementViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Texture.h"
#include "engine/draw/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/EventSystemV2.h"
#include "platform/desktop/AssetResources.h"
#include "platform/desktop/HouseAds.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

class StripTest : public PromoTest {
 protected:
  StripTest() {
    UseScreenAssets();
    SetScreen(1280, 720);
    // The event system goes into the persistent scene, so it outlives the menu, which is replaced
    // on each load.
    rt->scenes().persistentScene().CreateRoot("EventSystem").Add<EventSystemV2>();
    rt->scenes().Register("Menu", [this](engine::Scene& s) { BuildMenu(s); });
    GameConfigs::isLoadedLogo = true;
    GameConfigs::SetConsentAccepted(true);
    // Layout each frame, as the app's drawing does.
    rt->drawPhase.Add([this] { engine::UiLayout::Run(rt->scenes(), screen); });
  }

 public:
  // The localizer is set through a static call, so one left in place would still be there for the
  // next test in this process.
  ~StripTest() override { engine::Theme::SetLocalizer(nullptr); }

 protected:
  // A menu with a logo area over the strip, as the main menu lays them out.
  void BuildMenu(engine::Scene& s) {
    engine::Object& canvas = s.CreateRoot("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::CanvasScaler>();
    engine::Object& back = canvas.AddChild("Backdrop");
    back.rect().Fill();
    back.Add<engine::Image>().SetColor(engine::Theme::Get().colors.backgroundDeep);
    logo = &canvas.AddChild("Logo");
    // The area spans the upper 55% of the canvas. With a centred pivot, taking 210 off the height
    // and moving down by 105 leaves the bottom edge at 0.45 and lowers the top edge by 210.
    logo->rect().anchorMin = {0, 0.45f};
    logo->rect().anchorMax = {1, 1};
    logo->rect().sizeDelta = {0, -210};
    logo->rect().anchoredPosition = {0, -105};
    auto& emblem = logo->Add<engine::Image>();
    emblem.SetSprite("Textures/Logo/logo.svg");
    emblem.preserveAspect = true;
    engine::Object& room = canvas.AddChild("StripRoom");
    // The room ends at 0.45, where the logo's anchors begin, so the two areas meet without
    // overlapping.
    room.rect().anchorMin = {0.05f, 0.2f};
    room.rect().anchorMax = {0.95f, 0.45f};
    room.rect().sizeDelta = {0, 0};
    // The strip is given the logo because it must be able to enlarge it when it hides. Each load
    // of the menu overwrites both pointers.
    pane = &BuildCrossPromoStrip(room, logo);
  }

  // The returned pane belongs to the scene, so the reference is good only until the next OpenMenu
  // replaces the menu.
  CrossPromoPane& OpenMenu() {
    EXPECT_TRUE(rt->scenes().LoadScene("Menu"));
    rt.Frame();
    return *pane;
  }

  // Both are null until the menu is first built, and the scene owns what they point to.
  engine::Object* logo = nullptr;
  CrossPromoPane* pane = nullptr;
};

TEST_F(StripTest, TheStripAnimatesLoopsReportsItsViewAndOpensTheTappedApp) {
  CrossPromoManager& manager = StartManager();
  ASSERT_TRUE(Complete(manager));
  CrossPromoPane& strip = OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return strip.isLoadedCrossPromo(); }, 5));
  ASSERT_EQ(strip._listAnimatedImage.size(), 3u);
  AnimatedImage& orbit = *strip._listAnimatedImage[0];
  // The GIF's shape, and room for the name, within the strip's height.
  EXPECT_NEAR(orbit._height / orbit._width, 135.0 / 240, 1e-4);
  EXPECT_FLOAT_EQ(orbit.object().rect().sizeDelta.y, orbit._height + AnimatedImage::kLabelRoom);
  const auto& view = strip._scrollrect->object().rect();
  // The view's world height is divided by its unit scale to compare it in the same units as
  // sizeDelta.
  EXPECT_LE(orbit.object().rect().sizeDelta.y, view.world.h / view.unitScale + 0.01f);
  EXPECT_FALSE(orbit._iconLoading->activeSelf());
  EXPECT_TRUE(orbit._gifName->object().activeSelf());

  // 24 frames of 0.06 s: after the last the first comes again.
  int highest = 0;
  bool wrapped = false;
  int previous = orbit.currentFrame();
  // 120 steps of 1/60 s make 2 s, longer than one loop of 24 * 0.06 = 1.44 s. A step is shorter
  // than a GIF frame, so no frame is passed over and the highest index must be seen. A fall in the
  // index marks the return to the start.
  for (int i = 0; i < 120; ++i) {
    rt.Frame(1.0 / 60);
    highest = std::max(highest, orbit.currentFrame());
    wrapped = wrapped || orbit.currentFrame() < previous;
    previous = orbit.currentFrame();
  }
  EXPECT_EQ(highest, 23);
  EXPECT_TRUE(wrapped);

  // The full display is reported once, as a view and the end of a view on the main menu.
  const std::string records = Read(folder / "attribution.jsonl");
  // The search runs on the raw text, so it depends on the order of the keys and on there being no
  // spaces between them.
  EXPECT_NE(records.find(R"("event":"ad_view","values":{"adLocation":"mainMenu")"),
            std::string::npos);
  EXPECT_NE(records.find(R"("event":"sd_content_view_end","values":{"adLocation":"mainMenu")"),
            std::string::npos);

  Tap(*strip._listAnimatedImage[2]->_goGif);
  // The whole list is compared, so a tap that opened the store twice would fail too.
  EXPECT_EQ(opened->opened, (std::vector<std::string>{"market://details?id=net.tuskwarden.golem"}));
  EXPECT_NE(
      Read(folder / "attribution.jsonl").find(R"("ad_cpp_click","values":{"ad_id":"tw_golem")"),
      std::string::npos);
}

TEST_F(StripTest, FrameTimingSizesAndTapsFollowTheEntry) {
  struct Case {
    // The delay is what the GIF states, and shownFor is how long the frame must really stay, both
    // in seconds.
    float delay;
    double shownFor;
  };
  // Delays below 0.02 s play at 0.1 s.
  for (Case c : {Case{0, 0.1}, Case{0.01f, 0.1}, Case{0.02f, 0.02}, Case{0.5f, 0.5}}) {
    auto texture = engine::Texture::Solid({255, 0, 0, 255});
    SpriteFrames::Get().Init();
    // The last argument is the GIF's index, under which GetGifFrame finds the frames again, and
    // the one before it is the frame's place in that GIF.
    for (int n = 0; n < 3; ++n)
      SpriteFrames::Get().AddSprite(std::make_shared<SpriteFrame>(texture, c.delay, n, 0));
    engine::Object& holder = rt->scenes().persistentScene().CreateRoot("Holder");
    AnimatedImage& item = BuildCrossPromoItem(holder);
    rt.Frame();
    CrossPromoObject entry;
    entry.gifName = "Test";
    item.Play(SpriteFrames::Get().GetGifFrame(0), entry);
    EXPECT_EQ(item.currentFrame(), 0);
    // Short frames, as long ones are cut to the engine's longest frame.
    for (double t = 0.005; t < c.shownFor - 0.004; t += 0.005) rt.Frame(0.005);
    EXPECT_EQ(item.currentFrame(), 0) << c.delay;
    rt.Frame(0.005);
    rt.Frame(0.005);
    EXPECT_EQ(item.currentFrame(), 1) << c.delay;
    // Destruction waits for the end of the frame, so one more frame is run to be rid of this item
    // before the next case.
    engine::Object::Destroy(holder);
    rt.Frame();
  }

  // One frame stays; sizes keep the GIF's shape, and a zero width gives a square item.
  engine::Object& holder = rt->scenes().persistentScene().CreateRoot("Holder");
  AnimatedImage& item = BuildCrossPromoItem(holder);
  item.BtnOpenStore();  // no entry yet: nothing opens
  EXPECT_TRUE(opened->opened.empty());
  item.setEmptyItem(300, 150);
  // Of the 150 in height the picture gets 120, and the remaining 30 hold the name.
  EXPECT_FLOAT_EQ(item._height, 120);
  EXPECT_FLOAT_EQ(item.object().rect().sizeDelta.y, 150);
  item.setEmptyItem(0, 135);
  EXPECT_FLOAT_EQ(item._height, item._width);
  SpriteFrames::Get().Init();
  SpriteFrames::Get().AddSprite(
      std::make_shared<SpriteFrame>(engine::Texture::Solid({0, 255, 0, 255}), 0.1f, 0, 4));
  CrossPromoObject single;
  single.index = 4;
  single.storeLink = "https://example.invalid/app";
  item.Play(SpriteFrames::Get().GetGifFrame(4), single);
  rt.Frame(1);
  EXPECT_EQ(item.currentFrame(), 0);
  item.BtnOpenStore();
  // Exactly one link also proves that the earlier press without an entry left nothing behind.
  EXPECT_EQ(opened->opened, (std::vector<std::string>{"https://example.invalid/app"}));
}

TEST_F(StripTest, AFailureHidesTheStripAndGivesItsRoomToTheLogoAlsoAfterTheStart) {
  // The second GIF is cut short on the server: the failure comes after the strip started.
  const std::string whole = Read(Promo() / "tw_lanterns.gif");
  ASSERT_TRUE(platform::WriteFileAtomic(Promo() / "cut.gif",
                                        std::string_view(whole).substr(0, whole.size() / 3)));
  auto router = Router();
  router["tw_lanterns"]["url"] = server.Origin() + "/CindralStandalone/Image/cpp/cut.gif";
  WriteRouter(router);
  // Completion is not awaited here, so that the menu opens while the downloads can still fail.
  CrossPromoManager& manager = StartManager();
  CrossPromoPane& strip = OpenMenu();
  EXPECT_TRUE(strip.object().activeSelf());
  // Taken while the strip is still visible, as the logo grows once it hides.
  const float before = logo->rect().sizeDelta.y;
  ASSERT_TRUE(RunUntil([&] { return manager.isNotCompletedCrossPromo(); }));
  // The manager's failure is known by now, and this frame lets the pane act on it.
  rt.Frame();
  EXPECT_FALSE(strip.object().activeSelf());
  EXPECT_FALSE(strip.isLoadedCrossPromo());
  EXPECT_GT(logo->rect().sizeDelta.y, before);

  // Offline without a complete cache, the strip hides at once.
  device.reachability->reachable = false;
  // This load builds a new pane and a new logo, so the strip hidden above has no part in the
  // result.
  CrossPromoPane& offline = OpenMenu();
  rt.Frame();
  EXPECT_FALSE(offline.object().activeSelf());
}

// The strip and the house banner at two screen sizes, for a person to look at.
TEST_F(StripTest, Screenshots) {
  auto ads = std::make_unique<platform::desktop::HouseAds>(folder / "ads.jsonl", *device.clock);
  // The reference is taken before ownership passes to the device. Moving the pointer leaves the
  // object where it is, so the reference stays good.
  platform::desktop::HouseAds& house = *ads;
  device.device().ads = std::move(ads);
  house.Initialize("house", false);
  house.BannerShow("banner_general", {});
  // Placed in the persistent scene, the banner stays through the menu loads below.
  BuildHouseBanner(rt->scenes().persistentScene());
  // Names as other apps may be called: long, Arabic, Chinese, Japanese with emoji, Cyrillic.
  const char* names[] = {
      "Maximilian's Extraordinarily Long Adventure Through Time, Space and More",
      "\u0645\u063A\u0627\u0645\u0631\u0627\u062A \u0627\u0644\u0635\u062D\u0631\u0627\u0621",
      "\u9F99\u4E4B\u4F20\u8BF4", "\u3055\u304F\u3089\u30D1\u30BA\u30EB \U0001F338\U0001F600",
      "\u041A\u043E\u0441\u043C\u0438\u0447\u0435\u0441\u043A\u0438\u0439 "
      "\u0440\u0435\u0439\u0434"};
  auto router = Router();
  size_t n = 0;
  // The modulo starts again at the first name if the list holds more than five ads.
  for (const auto& id : router["radedidori_voveri"]["ads"])
    router[id.get<std::string>()]["name"] = names[n++ % std::size(names)];
  WriteRouter(router);
  CrossPromoManager& manager = StartManager();
  ASSERT_TRUE(Complete(manager));
  fs::create_directories("shots");
  for (auto [w, h] :
       {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1680, 720}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // The size is read back from the window, so the layout fits what was really created.
    SetScreen((*window)->width(), (*window)->height());
    CrossPromoPane& strip = OpenMenu();
    ASSERT_TRUE(RunUntil([&] { return strip.isLoadedCrossPromo(); }, 5));
    rt.Run(0.4);
    auto& renderer = (*window)->renderer();
    // Layout runs once more right before drawing, so the picture shows the positions of the final
    // state.
    engine::UiLayout::Run(rt->scenes(), screen);
    engine::UiRenderer::DrawAll(renderer, rt->scenes());
    renderer.Present();
    auto saved = engine::SavePng(
        renderer, "shots/crosspromo-strip-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(saved.ok()) << saved.error();
  }
}

}  // namespace
}  // namespace tw::test
