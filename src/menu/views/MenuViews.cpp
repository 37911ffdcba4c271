// The scene "MainMenu": the looping courtyard video behind everything, the logo with its intro
// animation, the start button, the row of region buttons and the cross-promotion strip on the
// right-hand panel. And the start-game dialog.
#include "menu/views/MenuViews.h"

#include "engagement/CrossPromoPane.h"
#include "engagement/views/EngagementViews.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/video/VideoPlayer.h"
#include "frame/DialogAnimation.h"
#include "frame/DialogOpener.h"
#include "frame/SceneOpener.h"
#include "frame/TemplateRegistry.h"
#include "input/ControlLayoutManager.h"
#include "menu/DialogStartGame.h"
#include "menu/MainMenuRegions.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

constexpr float kRegionButton = 210;
// The start-game tiles: wide enough for "two players" in every language.
constexpr float kTile = 180;
constexpr float kStartWidth = 4 * kTile + 3 * 20 + 100;

Object& Place(Object& parent, const Node& node, engine::Vec2 anchor, engine::Vec2 size,
              engine::Vec2 offset) {
  Object& o = node.Build(parent, size);
  parts::PinAt(o, anchor, size, offset);
  return o;
}

// The same, with `centre` the button's middle: the small-screen layout scales it in place.
Object& PlaceCentred(Object& parent, const Node& node, engine::Vec2 anchor, engine::Vec2 size,
                     engine::Vec2 centre) {
  Object& o = Place(parent, node, anchor, size, centre);
  o.rect().pivot = {0.5f, 0.5f};
  return o;
}

// The logo drops in and settles, then the background video starts and the strip may animate.
void AddIntro(Object& logo, MainMenuAnimator& events) {
  auto& animator = logo.Add<engine::Animator>();
  engine::AnimationState intro;
  intro.positionY = engine::Curve{{{0, 220}, {0.55f, -12}, {0.75f, 0}}};
  intro.scale = engine::Curve{{{0, 0.6f}, {0.55f, 1.06f}, {0.75f, 1}}};
  intro.alpha = engine::Curve{{{0, 0}, {0.35f, 1}, {0.75f, 1}}};
  animator.AddState("Intro", intro);
  engine::Ref<MainMenuAnimator> receiver(&events);
  animator.stateFinished.Add([receiver](const std::string&) {
    if (receiver) receiver->EnableSlideShow();
  });
  animator.Play("Intro");
}

}  // namespace

Object& BuildDialogStartGame(Object& root) {
  auto& d = root.Add<DialogStartGame>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.width = kStartWidth, .dimBehind = false}, Title("_START_GAME_TITLE"),
      Row("Buttons",
          IconButton("Single", "_START_GAME_SINGLE", "play", d,
                     &DialogStartGame::OnSinglePlayClicked, {engine::ButtonKind::Primary})
              .Width(kTile),
          IconButton("Load", "_START_GAME_LOAD", "load", d, &DialogStartGame::OnLoadClicked)
              .Width(kTile),
          IconButton("Multiplayer", "_START_GAME_TWO_PLAYERS", "two_players", d,
                     &DialogStartGame::OnMultiplayPlayClicked)
              .Width(kTile),
          IconButton("Online", "_START_GAME_ONLINE", "online", d,
                     &DialogStartGame::OnOnlinePlayClicked)
              .Width(kTile),
          IconButton("GameVersion", "_START_GAME_VERSION", "language", d,
                     &DialogStartGame::OnGameVersionClicked)
              .Width(kTile)
              .Hidden()),
      CloseButton(d, &DialogStartGame::OnCloseButton));
  d.loadButton = panel.FindDeep("Load");
  d.multiplayButton = panel.FindDeep("Multiplayer");
  d.onlineButton = panel.FindDeep("Online");
  d.gameVersionButton = panel.FindDeep("GameVersion");
  return panel;
}

void RegisterMenuTemplates() {
  TemplateRegistry::Register("DialogStartGame", BuildDialogStartGame);
  RegisterSettingsTemplates();
}

void BuildMainMenuScene(engine::Scene& scene) {
  RegisterMenuTemplates();
  // The courtyard video behind the menu, on its own canvas below the scene's.
  Object& back = scene.CreateRoot("Background");
  back.Add<engine::Canvas>().sortingOrder = -10;
  back.Add<engine::CanvasScaler>();
  Object& fill = back.AddChild("Backdrop");
  parts::FillParent(fill);
  fill.Add<engine::Image>().SetColor({11, 7, 24, 255});
  Object& picture = back.AddChild("Video");
  parts::PinAt(picture, {0.5f, 0.5f}, {1136, 640});
  // Whole screens of any shape: the picture covers them, cropped at its edges.
  picture.Add<engine::FitInParent>().cover = true;
  picture.Add<engine::RawImage>().raycastTarget = false;
  auto& video = picture.Add<engine::VideoPlayer>();
  video.SetUrl("Video/StartMenuVideo.mp4");
  video.SetLooping(true);
  auto& slides = picture.Add<SlideShowController>();
  slides.videoController = engine::Ref<engine::VideoPlayer>(&video);

  Object& canvas = scene.CreateRoot(BaseGameScene::kCanvasName);
  canvas.tag = "Canvas";
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  auto& scene_ = canvas.Add<MainMenuScene>();
  auto& regionStart = canvas.Add<RegionStart>();
  auto& regionSettings = canvas.Add<RegionSettings>();
  auto& regionLeaders = canvas.Add<RegionControlsAndLeaders>();
  auto& regionNews = canvas.Add<RegionNewsAndCredits>();
  auto& regionSubscription = canvas.Add<RegionSubscription>();
  canvas.Add<DialogOpener>();
  auto& opener = canvas.Add<SceneOpener>();
  auto& safeArea = canvas.Add<CanvasSafeArea>();
  auto& events = canvas.Add<MainMenuAnimator>();
  events._slideShow = engine::Ref<SlideShowController>(&slides);
  // The touch layout editor opened from here takes the pad's pictures and default places from
  // the same layout manager as in play; the menu shows no pad of its own.
  canvas.AddChild("PadLayout").Add<ControlLayoutManager>();

  // The left-hand area: logo, start and the region buttons. It leaves the right-hand panel to
  // the strip, and takes its room when the strip hides.
  const float panel = static_cast<float>(CanvasSafeArea::kDefaultMargin);
  Object& left = canvas.AddChild("Left");
  parts::FillParent(left);
  left.rect().sizeDelta = {-panel, 0};
  left.rect().anchoredPosition = {-panel / 2, 0};
  Object& logo = left.AddChild("Logo");
  parts::PinAt(logo, {0.5f, 0.5f}, {460, 254}, {0, 140});
  auto& logoImage = logo.Add<engine::Image>();
  logoImage.SetSprite("Textures/Logo/logo.svg");
  logoImage.raycastTarget = false;
  AddIntro(logo, events);

  Object& start = Place(left,
                        Button("Start", "_MAIN_MENU_START", "play", scene_,
                               &MainMenuScene::OnBtnStartClicked, {engine::ButtonKind::Primary}),
                        {0.5f, 0.5f}, {320, 84}, {0, -70});
  Object& buttons = left.AddChild("Regions");
  parts::PinAt(buttons, {0.5f, 0}, {3 * kRegionButton + 40, 72}, {0, 70});
  Object& settings =
      PlaceCentred(buttons,
                   Button("Settings", "_SETTINGS_TITLE", "settings", scene_,
                          &MainMenuScene::OnBtnSettingsClicked, {engine::ButtonKind::Secondary}),
                   {0, 0.5f}, {kRegionButton, 64}, {kRegionButton / 2, 0});
  Object& news =
      PlaceCentred(buttons,
                   Button("News", "_MAIN_MENU_NEWS", "news", scene_,
                          &MainMenuScene::OnBtnNewsClicked, {engine::ButtonKind::Secondary}),
                   {0, 0.5f}, {kRegionButton, 64}, {kRegionButton * 1.5f + 20, 0});
  Object& badge = Badge("Alert").Build(news, {18, 18});
  parts::PinAt(badge, {1, 1}, {18, 18}, {-8, -8});
  Object& signUp =
      PlaceCentred(buttons,
                   Button("SignUp", "_MAIN_MENU_NEWSLETTER", "mail", scene_,
                          &MainMenuScene::OnBtnSignUpClicked, {engine::ButtonKind::Secondary}),
                   {0, 0.5f}, {kRegionButton, 64}, {kRegionButton * 2.5f + 40, 0});
  // The scores tile beside the start button; narrow screens move it down and in.
  Object& leaders = PlaceCentred(left,
                                 IconButton("Leaderboard", "_MAIN_MENU_LEADERBOARD", "trophy",
                                            scene_, &MainMenuScene::OnBtnSocialClicked),
                                 {0.5f, 0.5f}, {150, 110}, {260, -70});

  // The right-hand panel with the cross-promotion strip.
  Object& right = canvas.AddChild("PanelRight");
  right.rect().anchorMin = {1, 0};
  right.rect().anchorMax = {1, 1};
  right.rect().sizeDelta = {static_cast<float>(CanvasSafeArea::kDefaultMargin), 0};
  right.rect().anchoredPosition = {-CanvasSafeArea::kDefaultMargin / 2.0f, 0};
  CrossPromoPane& strip = BuildCrossPromoStrip(right, &left);

  regionStart.btnRectTransform = engine::Ref<Object>(&start);
  regionSettings.btnRectTransform = engine::Ref<Object>(&settings);
  regionLeaders.btnRectTransform = engine::Ref<Object>(&leaders);
  regionLeaders.btnHighScore = engine::Ref<engine::Button>(leaders.Get<engine::Button>());
  regionNews.btnRectTransform = engine::Ref<Object>(&news);
  regionNews.alertNews = engine::Ref<Object>(&badge);
  regionSubscription.btnSignUp = engine::Ref<Object>(&signUp);
  safeArea._panelRight = engine::Ref<Object>(&right);
  safeArea._panelLeft = engine::Ref<Object>(&left);

  scene_._regionStart = engine::Ref<RegionStart>(&regionStart);
  scene_._regionSettings = engine::Ref<RegionSettings>(&regionSettings);
  scene_._regionControlsAndLeaders = engine::Ref<RegionControlsAndLeaders>(&regionLeaders);
  scene_._regionNewsAndCredits = engine::Ref<RegionNewsAndCredits>(&regionNews);
  scene_._regionSubscription = engine::Ref<RegionSubscription>(&regionSubscription);
  scene_.sceneOpener = engine::Ref<SceneOpener>(&opener);
  scene_._crossPromoPane = engine::Ref<CrossPromoPane>(&strip);
  scene_._canvasSafeArea = engine::Ref<CanvasSafeArea>(&safeArea);
  regionStart.mainMenu = engine::Ref<MainMenuScene>(&scene_);
  safeArea._mainMenu = engine::Ref<MainMenuScene>(&scene_);
  events._mainMenu = engine::Ref<MainMenuScene>(&scene_);
}

}  // namespace tw
