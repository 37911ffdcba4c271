#include "backend/AccountManager.h"
#include "emulation/CindralManager.h"
#include "emulation/CooldownCircle.h"
#include "emulation/DelegateHandler.h"
#include "emulation/DialogRewind.h"
#include "emulation/GraphicFilter.h"
#include "emulation/PlayGameScene.h"
#include "emulation/TutorialFlow.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/Theme.h"
#include "frame/AudioController.h"
#include "frame/DialogOpener.h"
#include "frame/EventManager.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "frame/SceneOpener.h"
#include "input/ControlNavigationHandler.h"
#include "input/views/InputViews.h"
#include "netplay/dialogs/WifiSignalUIController.h"

namespace tw {

using engine::Object;
using engine::Vec2;
namespace parts = engine::layout::parts;

namespace {
constexpr const char* kArt = "Textures/Controllers/Common/";
constexpr Vec2 kButtonSize{76, 76};

// A round picture button that swaps to its pressed picture while held.
engine::Button& PictureButton(Object& parent, const std::string& name, const std::string& picture,
                              Vec2 at, Vec2 offset) {
  Object& object = parent.AddChild(name);
  parts::PinAt(object, at, kButtonSize, offset);
  auto& image = object.Add<engine::Image>();
  image.SetSprite(engine::Texture::Load(kArt + picture + ".svg"));
  auto& button = object.Add<engine::Button>();
  button.SetTargetGraphic(&image);
  button.transition = engine::Selectable::Transition::SpriteSwap;
  button.sprites.pressed = engine::Texture::Load(kArt + picture + "_Pressed.svg");
  button.colors.disabled = {150, 150, 170, 255};
  return button;
}

// A label the code fills (a countdown, a hint): no translation key of its own, which would
// overwrite the code's text each time the label is shown.
engine::Text& FilledText(Object& object, engine::TextRole role, engine::TextAnchor alignment) {
  const engine::TextStyle& style = engine::Theme::Get().Style(role);
  auto& text = object.Add<engine::Text>();
  text.SetWeight(style.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
  text.SetFontSize(style.size);
  text.SetColor(style.color);
  text.SetAlignment(alignment);
  text.SetWrap(style.wrap);
  text.SetBestFit(true, style.minSize, style.size);
  text.raycastTarget = false;
  return text;
}

// The picture on its own canvas, under everything: the layouts change that canvas's reference.
// The whole reference area stays on screen from 4:3 to 21:9, so no layout loses the game's own
// score and lives rows to a wide or a tall window.
engine::RawImage& BuildPicture(engine::Scene& scene) {
  Object& canvas = scene.CreateRoot("GameCanvas");
  canvas.Add<engine::Canvas>().sortingOrder = -10;
  canvas.Add<engine::CanvasScaler>().expand = true;
  Object& backdrop = canvas.AddChild("Backdrop");
  backdrop.rect().Fill();
  auto& black = backdrop.Add<engine::Image>();
  black.SetColor(engine::Theme::Get().colors.backgroundDeep);
  black.raycastTarget = false;
  Object& screen = canvas.AddChild("GameScreen");
  auto& picture = screen.Add<engine::RawImage>();
  picture.raycastTarget = false;
  picture.SetBottomUp(true);
  auto& filter = screen.Add<GraphicFilter>();
  filter.m_Image = &picture;
  filter.m_ListShader = GraphicFilter::DefaultShaders();
  return picture;
}

// The play scene's two buttons sit in the top corners, their near edges this far in: at 4:3
// beside the picture, and above the game's score and lives rows where pixel-perfect leaves no
// room beside it.
constexpr Vec2 kCornerOffset{16, -12};

void BuildRewind(Object& canvas, PlayGameScene& play) {
  Object& root = canvas.AddChild("Rewind");
  parts::PinAt(root, {0, 1}, kButtonSize, kCornerOffset);
  auto& rewind = root.Add<DialogRewind>();
  engine::Button& button = PictureButton(root, "RewindButton", "rewind", {0.5f, 0.5f}, {0, 0});
  button.onClick.Add(engine::Bind(&rewind, &DialogRewind::OnRewindButtonTapped));
  button.SetInteractable(false);
  Object& circle = root.AddChild("Cooldown");
  circle.rect().Fill();
  auto& sector = circle.Add<CooldownCircle>();
  sector.SetColor({10, 8, 30, 170});
  // The countdown reads on the button, over its cooldown sector.
  Object& label = root.AddChild("Label");
  label.rect().Fill();
  auto& text = FilledText(label, engine::TextRole::Caption, engine::TextAnchor::MiddleCenter);
  rewind.m_TextCooldown = &text;
  rewind.rewindButton = &button;
  rewind.m_CooldownObject = &sector;
  play.dialogRewind = &rewind;
}

void BuildTutorial(engine::Scene& scene) {
  const auto& theme = engine::Theme::Get();
  Object& canvas = scene.CreateRoot("TutorialCanvas");
  auto& own = canvas.Add<engine::Canvas>();
  own.sortingOrder = 4;
  canvas.Add<engine::CanvasScaler>();
  Object& root = canvas.AddChild("TutorialFlow");
  root.rect().Fill();
  auto& flow = root.Add<TutorialFlow>();
  flow.canvas = &own;
  Object& dim = root.AddChild("Background");
  dim.rect().Fill();
  parts::AddSprite(dim, theme.sprites.overlay).raycastTarget = false;
  dim.SetActive(false);
  Object& overlay = root.AddChild("Overlay");
  overlay.rect().Fill();
  overlay.Add<engine::Image>().SetColor(engine::Color::Clear());
  auto& tap = overlay.Add<engine::Button>();
  tap.transition = engine::Selectable::Transition::None;
  overlay.SetActive(false);
  Object& hint = root.AddChild("Hint");
  parts::PinAt(hint, {0.5f, 0.5f}, {620, 150}, {0, 40});
  auto& plate = hint.Add<engine::Image>();
  plate.SetSprite(engine::Texture::Load(theme.sprites.panel.path));
  plate.SetType(engine::Image::Type::Sliced);
  plate.raycastTarget = false;
  Object& words = hint.AddChild("Text");
  words.rect().Fill();
  words.rect().sizeDelta = {-48, -36};
  auto& text = FilledText(words, engine::TextRole::Body, engine::TextAnchor::MiddleCenter);
  text.SetWrap(true);
  text.SetBestFit(true, 16, theme.type.body);
  hint.SetActive(false);
  flow.imgBackground = &dim;
  flow.btnOverlay = &tap;
  flow.txtDisplay = &text;
  // The text shows with its plate.
  flow.onHintShown = [&hint](bool shown) { hint.SetActive(shown); };
}

// The link quality of online play, in the top-left corner; a tap holds it fully shown.
void BuildSignalIcon(Object& canvas) {
  Object& icon = canvas.AddChild("WifiSignal");
  parts::PinAt(icon, {0, 1}, {48, 48}, {44, -40});
  auto& image = icon.Add<engine::Image>();
  auto& signal = icon.Add<WifiSignalUIController>();
  signal.wifiSignalObject = &icon;
  signal.WifiImage = &icon;
  for (int level = 0; level < WifiSignalUIController::kLevels; ++level)
    signal.templateWifiSignalList.push_back("Textures/UI/Icons/signal_" + std::to_string(level) +
                                            ".svg");
  image.SetSprite(signal.templateWifiSignalList[0]);
  icon.Add<engine::Button>().onClick.Add(
      engine::Bind(&signal, &WifiSignalUIController::OnWifiSignalClick));
}

// The managers the scene works with, for a run that starts in this scene; copies of managers
// that already live remove themselves.
void BuildManagers(engine::Scene& scene) {
  Object& managers = scene.CreateRoot("Managers");
  managers.Add<GameManager>();
  managers.Add<SceneController>();
  managers.Add<AudioController>();
  // On a root of its own: a copy of the managers above removes its whole object. Carries
  // "ChangeFilter" from the session driver to the picture.
  scene.CreateRoot("EventManager").Add<EventManager>();
  Object& account = scene.CreateRoot("AccountManager");
  account.Add<AccountManager>();
  Object& navigation = scene.CreateRoot("ControlNavigationHandler");
  navigation.Add<ControlNavigationHandler>();
}
}  // namespace

void BuildGameScene(engine::Scene& scene) {
  // Managers first: the session driver looks for them as it wakes.
  BuildManagers(scene);
  engine::RawImage& picture = BuildPicture(scene);

  Object& canvas = scene.CreateRoot("Canvas");
  canvas.tag = "Canvas";
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  auto& play = canvas.Add<PlayGameScene>();
  canvas.Add<DialogOpener>();
  play.sceneOpener = &canvas.Add<SceneOpener>();
  // The local link's notices come from the core's own threads; this queue brings them to the
  // scene on the main thread. It wakes before the session driver registers with the core.
  canvas.Add<DelegateHandler>();
  Object& driver = canvas.AddChild("CindralManager");
  auto& session = driver.Add<CindralManager>();
  session.mainTexture = &picture;
  play.cindralManager = &session;

  BuildTouchPad(canvas);
  engine::Button& pause =
      PictureButton(canvas, "PauseButton", "pause", {1, 1}, {-kCornerOffset.x, kCornerOffset.y});
  pause.onClick.Add(engine::Bind(&play, &PlayGameScene::OnSettingButtonClicked));
  play.btnPauseImage = pause.object().Get<engine::Image>();
  BuildRewind(canvas, play);

  BuildSignalIcon(canvas);

  Object& fps = canvas.AddChild("FPS");
  parts::PinAt(fps, {0, 0}, {160, 30}, {90, 20});
  session.txtFPS = &FilledText(fps, engine::TextRole::Small, engine::TextAnchor::MiddleLeft);
  play.fpsDebugArea = &fps;

  BuildTutorial(scene);
}

}  // namespace tw
