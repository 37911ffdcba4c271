// The grid client's placements hosted in a scene of their own, synced against the real local
// services and driven by real pointer and key events; and their screenshots.
#include "engagement/GridPromoFixture.h"
#include "engagement/ZylPromoDataParser.h"
#include "engagement/ZylPromoUI_FullScreenPlacement.h"
#include "engagement/ZylPromoUI_FullScreenView.h"
#include "engagement/ZylPromoUI_LaunchButton.h"
#include "engagement/views/GridPromoViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Texture.h"
#include "engine/draw/Window.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/EventSystemV2.h"
#include "platform/desktop/AssetResources.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

using Json = nlohmann::ordered_json;

class GridViewsTest : public GridPromoTest {
 protected:
  GridViewsTest() {
    UseScreenAssets();
    SetScreen(1280, 720);
    rt->inputPhase.Add([this] { input.Update(); });
    rt->scenes().persistentScene().CreateRoot("EventSystem").Add<EventSystemV2>();
    rt->scenes().Register("GridShowcase", [this](engine::Scene& s) { Build(s); });
    rt->drawPhase.Add([this] { engine::UiLayout::Run(rt->scenes(), screen); });
  }

 public:
  ~GridViewsTest() override { engine::Theme::SetLocalizer(nullptr); }

 protected:
  void Build(engine::Scene& s) {
    engine::Object& canvas = s.CreateRoot("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::CanvasScaler>();
    engine::Object& back = canvas.AddChild("Backdrop");
    back.rect().Fill();
    back.Add<engine::Image>().SetColor(engine::Theme::Get().colors.background);
    engine::Object& logo = back.AddChild("Logo");
    logo.rect().anchorMin = {0.1f, 0.3f};
    logo.rect().anchorMax = {0.9f, 0.9f};
    logo.rect().sizeDelta = {0, 0};
    auto& emblem = logo.Add<engine::Image>();
    emblem.SetSprite("Textures/Logo/logo.svg");
    emblem.preserveAspect = true;
    emblem.raycastTarget = false;
    launch = &BuildZylPromoLaunchButton(canvas);
    placement = &BuildZylPromoFullScreenPlacement(canvas);
    carousel = placement->m_FullScreenView.get();
  }

  void OpenShowcase() {
    ASSERT_TRUE(rt->scenes().LoadScene("GridShowcase"));
    rt.Frame();
    rt.Frame();
  }

  // A finger across the carousel's pages by `fraction` of a page, to the left for a positive one.
  void Swipe(float fraction) {
    engine::UiLayout::Run(rt->scenes(), screen);
    engine::Rect view = carousel->m_contentScroller->viewport->rect().world;
    engine::Vec2 from = view.Center();
    auto* events = engine::EventSystem::current();
    events->Inject({0, engine::PointerEvent::Phase::Down, from});
    rt.Frame();
    for (int step = 1; step <= 6; ++step) {
      engine::Vec2 at{from.x - view.w * fraction * static_cast<float>(step) / 6, from.y};
      events->Inject({0, engine::PointerEvent::Phase::Move, at});
      rt.Frame();
    }
    events->Inject(
        {0, engine::PointerEvent::Phase::Up, engine::Vec2{from.x - view.w * fraction, from.y}});
    rt.Frame();
  }
  void PressEscape() {
    input.HandleKey({engine::Key::Escape, true, false});
    rt.Frame();
    input.HandleKey({engine::Key::Escape, false, false});
    rt.Frame();
  }

  std::string PageAd(engine::Image* page) {
    if (!page || !page->sprite()) return "";
    for (const ZylPromoAd& ad : ZylPromo::MetaData()->allAds)
      if (page->sprite()->name() == "grid-" + ad.FullScreenTexture.LocalFileName) return ad.Name;
    return "?";
  }
  std::vector<std::string> Pages() {
    return {PageAd(carousel->m_ImagePrev.get()), PageAd(carousel->m_Image.get()),
            PageAd(carousel->m_ImageNext.get())};
  }
  int32_t MainRefs(size_t ad) {
    return ZylPromo::Resources()->mainImagePool().RefCount(
        ZylPromo::MetaData()->allAds[ad].FullScreenTexture.LocalFileName);
  }
  void KeepAds(const std::vector<std::string>& names) {
    Json doc = Json::parse(Read(ServerGrid() / "metadata.json"));
    doc["grid_classic"]["Ads"] = names;
    doc["grid_classic"]["FirstAd"] = "nobody";
    WriteServerMetadata(doc.dump());
  }

  engine::InputManager input;
  ZylPromoUI_LaunchButton* launch = nullptr;
  ZylPromoUI_FullScreenPlacement* placement = nullptr;
  ZylPromoUI_FullScreenView* carousel = nullptr;
};

TEST_F(GridViewsTest, TheLaunchButtonCountsImpressionsAndEachTapOpensItsAdAndMovesOn) {
  ASSERT_TRUE(StartAndSync());
  OpenShowcase();
  // The set's first ad, as its first impression.
  ASSERT_TRUE(launch->IsShowing());
  EXPECT_EQ(launch->m_currentAd, 1);
  EXPECT_EQ(handler->launchShown, std::vector<std::string>{"lantern_drift#0"});
  EXPECT_FALSE(placement->IsShowing());

  Tap(*launch->m_Content);
  EXPECT_EQ(handler->requested, std::vector<std::string>{"lantern_drift"});
  ASSERT_TRUE(placement->IsShowing());
  EXPECT_EQ(carousel->currentAd, 1);
  EXPECT_EQ(handler->fullShown, std::vector<std::string>{"lantern_drift"});
  EXPECT_EQ(Pages(), (std::vector<std::string>{"orbit_courier", "lantern_drift", "pebble_golem"}));
  EXPECT_EQ(handler->launchShown.back(), "pebble_golem#1");
  // The button's own icon stays lent once, whatever it showed before.
  EXPECT_EQ(ZylPromo::Resources()->iconPool().RefCount(
                ZylPromo::MetaData()->allAds[2].IconTexture.LocalFileName),
            1);

  // Nothing changes the metadata while a placement shows.
  ZylPromo::ServerSync();
  EXPECT_FALSE(ZylPromo::SyncInProgress());

  // The back key closes the carousel and gives its pictures back.
  PressEscape();
  EXPECT_FALSE(placement->IsShowing());
  EXPECT_EQ(handler->closed, 1);
  for (size_t ad = 0; ad < 3; ++ad) EXPECT_EQ(MainRefs(ad), 0) << ad;

  // A host that says no: the tap only moves the button on.
  handler->allowFullScreen = false;
  Tap(*launch->m_Content);
  EXPECT_FALSE(placement->IsShowing());
  EXPECT_EQ(handler->launchShown.back(), "reef_runner#2");
  // Enabled again, it counts from 0 and starts again at the set's first ad.
  launch->object().SetActive(false);
  launch->object().SetActive(true);
  EXPECT_EQ(handler->launchShown.back(), "lantern_drift#0");
}

TEST_F(GridViewsTest, TheCarouselSwipesSnapsBackAndWrapsBothWays) {
  ASSERT_TRUE(StartAndSync());
  OpenShowcase();
  ZylPromo::RequestFullScreenView(0);
  ASSERT_TRUE(placement->IsShowing());
  rt.Run(0.1);
  EXPECT_NEAR(carousel->position(), 0.5f, 1e-4);
  EXPECT_EQ(Pages(), (std::vector<std::string>{"reef_runner", "orbit_courier", "lantern_drift"}));
  EXPECT_EQ(carousel->m_pips.size(), 4u);
  EXPECT_EQ(carousel->m_pips[0]->sprite(), carousel->m_fullPip);
  EXPECT_EQ(carousel->m_pips[1]->sprite(), carousel->m_emptyPip);

  // 0.5 to 0.7 is past the snap distance: on to page 3, which recentres on the next ad.
  Swipe(0.4f);
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 1);
  EXPECT_EQ(carousel->m_pageNumber, 2);
  EXPECT_NEAR(carousel->position(), 0.5f, 1e-4);
  EXPECT_EQ(carousel->m_pips[1]->sprite(), carousel->m_fullPip);
  EXPECT_EQ(carousel->m_pips[0]->sprite(), carousel->m_emptyPip);
  // 0.5 to 0.6 is not: back to page 2, the same ad.
  Swipe(0.2f);
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 1);
  EXPECT_NEAR(carousel->position(), 0.5f, 1e-4);
  // And the other way.
  Swipe(-0.4f);
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 0);

  // The arrows, across the ends.
  Tap(carousel->m_previousAdButton->object());
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 3);
  Tap(carousel->m_nextAdButton->object());
  rt.Run(0.4);
  Tap(carousel->m_nextAdButton->object());
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 1);
  EXPECT_EQ(Pages(), (std::vector<std::string>{"orbit_courier", "lantern_drift", "pebble_golem"}));
  // Only what the pages show stays lent; the fourth ad's picture has left the full pool.
  EXPECT_EQ(MainRefs(3), -1);
  for (size_t ad = 0; ad < 3; ++ad) EXPECT_EQ(MainRefs(ad), 1) << ad;
  EXPECT_EQ(ZylPromo::Resources()->mainImagePool().size(), 3u);

  Tap(*placement->object().Find("FullScreenView/Play"));
  EXPECT_EQ(handler->stores,
            std::vector<std::string>{"market://details?id=net.tuskwarden.lanterndrift"});
  EXPECT_EQ(carousel->m_buttonTextField[2]->text(), "JOUER GRATUITEMENT");
  Tap(*placement->object().Find("FullScreenView/Close"));
  EXPECT_FALSE(placement->IsShowing());
  EXPECT_EQ(handler->closed, 1);
}

TEST_F(GridViewsTest, OneAdHasNoArrowsPipsOrScrollingAndTwoShareTheirNeighbour) {
  KeepAds({"pebble_golem"});
  ASSERT_TRUE(StartAndSync());
  OpenShowcase();
  // A first ad that names none starts at the first.
  EXPECT_EQ(launch->m_currentAd, 0);
  Tap(*launch->m_Content);
  ASSERT_TRUE(placement->IsShowing());
  EXPECT_FALSE(carousel->m_previousAdButton->object().activeSelf());
  EXPECT_FALSE(carousel->m_nextAdButton->object().activeSelf());
  EXPECT_FALSE(carousel->m_pipHorizontalGroup->object().activeSelf());
  EXPECT_FALSE(carousel->m_contentScroller->horizontal);
  EXPECT_EQ(Pages(), (std::vector<std::string>(3, "pebble_golem")));
  EXPECT_EQ(MainRefs(0), 3);
  // A swipe moves nothing.
  Swipe(0.4f);
  rt.Run(0.4);
  EXPECT_EQ(carousel->currentAd, 0);
  EXPECT_NEAR(carousel->position(), 0.5f, 1e-4);
  PressEscape();
  EXPECT_EQ(MainRefs(0), 0);

  KeepAds({"orbit_courier", "reef_runner"});
  // A showing launch button holds the metadata back.
  launch->object().SetActive(false);
  ASSERT_TRUE(Sync());
  ZylPromo::RequestFullScreenView(7);  // outside the ads: the first
  ASSERT_TRUE(placement->IsShowing());
  EXPECT_TRUE(carousel->m_nextAdButton->object().activeSelf());
  EXPECT_EQ(Pages(), (std::vector<std::string>{"reef_runner", "orbit_courier", "reef_runner"}));
  EXPECT_EQ(MainRefs(1), 2);
}

// Renders the launch button and the carousel at 1280 x 720 and 1024 x 768 in English, German and
// Russian into shots/grid-<view>-<language>-<size>.png under the build folder, for a person to
// look at. The pictures are the ones the services offer for each screen's shape.
TEST_F(GridViewsTest, Screenshots) {
  using Utility::ELanguage;
  ASSERT_TRUE(StartAndSync());
  fs::create_directories("shots");
  const std::pair<ELanguage, const char*> languages[] = {
      {ELanguage::English, "en"}, {ELanguage::German, "de"}, {ELanguage::Russian, "ru"}};
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    // Named copies: a lambda below cannot capture structured bindings.
    const int w = width, h = height;
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    SetScreen((*window)->width(), (*window)->height());
    // A showing launch button would hold the metadata back.
    ASSERT_TRUE(rt->scenes().LoadScene("Empty"));
    rt.Frame();
    ASSERT_TRUE(Sync());
    ASSERT_EQ(ZylPromo::MetaData()->allAds[0].FullScreenTexture.Resolution.x, w);
    OpenShowcase();
    auto& renderer = (*window)->renderer();
    auto shoot = [&](const std::string& what, const char* language) {
      rt.Run(0.2);
      engine::UiLayout::Run(rt->scenes(), screen);
      engine::UiRenderer::DrawAll(renderer, rt->scenes());
      renderer.Present();
      auto saved =
          engine::SavePng(renderer, "shots/grid-" + what + "-" + language + "-" +
                                        std::to_string(w) + "x" + std::to_string(h) + ".png");
      EXPECT_TRUE(saved.ok()) << saved.error();
    };
    for (auto [language, id] : languages) {
      Utility::MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      ASSERT_TRUE(launch->IsShowing());
      shoot("launch", id);
      auto stored = Json::parse(Read(Local() / "settings.json"));
      placement->Show(ZylPromo::MetaData()->allAds, 1,
                      ZylPromoDataParser::FindPressToPlayString(stored, id));
      shoot("carousel", id);
      placement->CloseButtonClicked();
    }
    // Each app's picture once.
    for (size_t ad = 0; ad < ZylPromo::MetaData()->allAds.size(); ++ad) {
      placement->Show(ZylPromo::MetaData()->allAds, static_cast<int32_t>(ad), std::nullopt);
      shoot("carousel-" + ZylPromo::MetaData()->allAds[ad].Name, "ru");
      placement->CloseButtonClicked();
    }
  }
}

}  // namespace
}  // namespace tw::test
