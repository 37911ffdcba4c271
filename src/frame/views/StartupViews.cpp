// The scenes of the way in: the brand video, and the loading screen before play.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/Theme.h"
#include "engine/video/VideoPlayer.h"
#include "frame/DialogOpener.h"
#include "frame/LoadingEffect.h"
#include "frame/LoadingScene.h"
#include "frame/LogoZarn.h"
#include "frame/SceneOpener.h"
#include "frame/SplashScene.h"
#include "frame/views/FrameViews.h"

namespace tw {

using engine::Object;
namespace parts = engine::layout::parts;

namespace {

// Every start-up scene begins with this root. The backdrop is the first child, so whatever the
// builders add later is drawn over it, and it takes no touches.
Object& ScreenCanvas(engine::Scene& scene, const char* name, engine::Color backdrop) {
  Object& canvas = scene.CreateRoot(name);
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  Object& back = canvas.AddChild("Backdrop");
  parts::FillParent(back);
  auto& fill = back.Add<engine::Image>();
  fill.SetColor(backdrop);
  fill.raycastTarget = false;
  return canvas;
}

// The reference screen's picture, whole and centred on any shape of window.
Object& ReferencePicture(Object& canvas, const char* name) {
  Object& picture = canvas.AddChild(name);
  // The picture starts at 1136 by 640 in the centre, and FitInParent with no margin then fits it
  // to the window.
  parts::PinAt(picture, {0.5f, 0.5f}, {1136, 640});
  picture.Add<engine::FitInParent>().margin = 0;
  auto& image = picture.Add<engine::RawImage>();
  image.raycastTarget = false;
  // Full white leaves the picture's own colours untinted.
  image.SetColor({255, 255, 255, 255});
  return picture;
}

}  // namespace

// The player sits on the object that holds the RawImage, and LogoZarn on the canvas gets
// references to the player and the log area once both exist.
void BuildLogoScene(engine::Scene& scene) {
  // The video's own edge colour, so the bars of a wide or square window do not show.
  Object& canvas = ScreenCanvas(scene, "Logo", engine::Color{11, 7, 24, 255});
  Object& picture = ReferencePicture(canvas, "LogoVideo");
  auto& video = picture.Add<engine::VideoPlayer>();
  video.SetUrl("Video/Logo.mp4");
  video.SetLooping(false);
  Object& log = canvas.AddChild("ShowLog");
  parts::FillParent(log);
  auto& logo = canvas.Add<LogoZarn>();
  logo._videoPlayer = engine::Ref<engine::VideoPlayer>(&video);
  logo._gobjShowLog = engine::Ref<Object>(&log);
}

// Builds the splash from back to front: backdrop, logo, progress bar. The scene component goes on
// the canvas first and receives its slider at the very end.
void BuildSplashScene(engine::Scene& scene) {
  const auto& theme = engine::Theme::Get();
  // The name comes from a shared constant, unlike the literal names of the other two scenes, so
  // code using that constant keeps matching.
  Object& canvas = ScreenCanvas(scene, BaseGameScene::kCanvasName, engine::Color{11, 7, 24, 255});
  canvas.tag = "Canvas";
  // The slider does not exist yet, so nothing that runs during this Add may rely on _slider.
  auto& splash = canvas.Add<SplashScene>();
  canvas.Add<DialogOpener>();
  canvas.Add<SceneOpener>();

  Object& logo = canvas.AddChild("Logo");
  parts::PinAt(logo, {0.5f, 0.5f}, {640, 353}, {0, 50});
  auto& picture = logo.Add<engine::Image>();
  picture.SetSprite(engine::Texture::Load("Textures/Logo/logo.svg"));
  picture.raycastTarget = false;

  // The progress bar: the theme's slider track and fill, with no knob, that the player cannot move.
  Object& bar = canvas.AddChild("Progress");
  // Anchored to the middle of the bottom edge and raised by 90, so the bar keeps its distance from
  // the bottom at any window height.
  parts::PinAt(bar, {0.5f, 0}, {560, theme.space.sliderHeight}, {0, 90});
  auto& slider = bar.Add<engine::Slider>();
  Object& track = bar.AddChild("Track");
  parts::FillParent(track);
  parts::AddSprite(track, theme.sprites.sliderTrack).raycastTarget = false;
  Object& fillArea = bar.AddChild("FillArea");
  parts::FillParent(fillArea);
  Object& fill = fillArea.AddChild("Fill");
  // The fill begins with no width at the left edge and the full height of its area: x runs from 0
  // to 0, y from 0 to 1. That agrees with the value 0 set below.
  fill.rect().anchorMin = {0, 0};
  fill.rect().anchorMax = {0, 1};
  fill.rect().sizeDelta = {0, 0};
  parts::AddSprite(fill, theme.sprites.sliderFill).raycastTarget = false;
  slider.fillRect = &fill;
  slider.SetInteractable(false);
  // Sets the starting value without calling the change listeners.
  slider.SetValueWithoutNotify(0);
  splash._slider = engine::Ref<engine::Slider>(&slider);
}

// Builds the loading screen: an eight-picture spinner above a line of text, with LoadingScene on
// the canvas.
void BuildLoadingScene(engine::Scene& scene) {
  const auto& theme = engine::Theme::Get();
  Object& canvas = ScreenCanvas(scene, "Loading", theme.colors.backgroundDeep);
  canvas.Add<LoadingScene>();
  Object& spinner = canvas.AddChild("Spinner");
  parts::PinAt(spinner, {0.5f, 0.5f}, {128, 128}, {0, 40});
  auto& image = spinner.Add<engine::Image>();
  image.raycastTarget = false;
  auto& effect = spinner.Add<LoadingEffect>();
  effect._image = engine::Ref<engine::Image>(&image);
  // Loads Loading_0.svg to Loading_7.svg; the list order is the number order.
  for (int i = 0; i < 8; ++i) {
    effect._sprite.push_back(
        engine::Texture::Load("Textures/Loading/Loading_" + std::to_string(i) + ".svg"));
  }
  auto& label = parts::AddTextChild(canvas, "Label", "_LOADING_SCENE_TEXT",
                                    theme.Style(engine::TextRole::Heading),
                                    engine::TextAnchor::MiddleCenter, {600, 60});
  // Measured from their centres, the spinner covers -24 to 104 vertically and the label -100 to
  // -40, which leaves a gap of 16.
  parts::PinAt(label.object(), {0.5f, 0.5f}, {600, 60}, {0, -70});
}

}  // namespace tw
