// The showcase, built only from the layout helpers, keeps every control whole and on screen from
// 4:3 to 21:9, shows text rather than keys, wires its controls to their owner, follows the
// language and closes up when a part hides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SampleDialogs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/Theme.h"
#include "support/SteppedRuntime.h"
#include "theme/ThemeShowcase.h"

using namespace tw::engine;

namespace {

// Loads a scene at a chosen screen size and settles its layout before a test measures it. The
// lookup helpers search the active scene on each call and dereference what they find, so they need
// a loaded scene that holds the named object.
class Showcase : public ::testing::Test {
 protected:
  void Load(Vec2 screen) {
    screen_ = screen;
    runtime_->scenes().Register("Showcase", BuildThemeShowcase);
    ASSERT_TRUE(runtime_->scenes().LoadScene("Showcase"));
    Settle();
  }
  void LoadSample(const std::string& sample, Vec2 screen) {
    screen_ = screen;
    runtime_->scenes().Register(
        sample, [sample](Scene& scene) { ASSERT_TRUE(tw::test::BuildSampleScene(scene, sample)); });
    ASSERT_TRUE(runtime_->scenes().LoadScene(sample));
    Settle();
  }
  Object& Dialog() { return *Root().Find("Dialog"); }
  // Layout, a frame (panels fit themselves to the last layout), and layout again.
  void Settle() {
    Canvas::SetScreenSize(screen_);
    // Each frame works from the rectangles of the layout before it, so a size that changes in one
    // round reaches what depends on it only in the next. The layout after the loop brings the
    // world rectangles up to date with the last frame.
    for (int i = 0; i < 3; ++i) {
      UiLayout::Run(runtime_->scenes(), screen_);
      runtime_.Frame();
    }
    UiLayout::Run(runtime_->scenes(), screen_);
  }
  Object& Root() { return *runtime_->scenes().activeScene()->FindRoot("Canvas"); }
  Object& Panel() { return *Root().Find("Showcase/Panel"); }
  ThemeShowcase& Owner() { return *Root().Find("Showcase")->Get<ThemeShowcase>(); }

  tw::test::SteppedRuntime runtime_;
  Vec2 screen_;
};

bool Inside(const Rect& r, Vec2 screen) {
  return r.w > 0 && r.h > 0 && r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.x + 0.5f &&
         r.y + r.h <= screen.y + 0.5f;
}

// A picture whose art is missing draws a plain box of its colour; only the spinner's blocks are
// meant to.
void ExpectEveryPictureHasItsArt(Object& root) {
  std::vector<Image*> images;
  root.GetAllInChildren(images);
  ASSERT_GT(images.size(), 0u);
  for (Image* image : images) {
    // Fully transparent images show nothing and need no art. rfind with position 0 can match only
    // at the start, so this is a prefix test: Block3 is skipped, BigBlock is not.
    if (image->color().a == 0 || image->object().name().rfind("Block", 0) == 0) continue;
    EXPECT_NE(image->sprite(), nullptr)
        << image->object().name() << " of " << image->object().parent()->name();
  }
}

// Paths are relative to Panel() and follow the names given in BuildThemeShowcase, with parts such
// as Toggle, Slider and Knob named by the layout helpers. Renaming a part there needs the same
// change here.
const char* const kControls[] = {
    "Title",
    "Close",
    "Body",
    "Top/Logo",
    "Top/Buttons/Resume",
    "Top/Buttons/Resume/Badge",
    "Top/Buttons/Save",
    "Top/Buttons/Load",
    "Top/Buttons/Options",
    "Bottom/Settings/Sound/Toggle",
    "Bottom/Settings/Music/Slider",
    "Bottom/Settings/Music/Slider/HandleArea/Knob",
    "Bottom/Settings/Filter/Dropdown",
    "Bottom/Saves/RoomCode",
    "Bottom/Saves/Slots",
    "Footer/Play",
    "Footer/Back",
    "Footer/Delete",
};

// The name ends up in the test's name, so it must be unique in the table and made of letters and
// digits.
struct Screen {
  const char* name;
  Vec2 size;
};
// The shapes run from 1.33 (1024 / 768) through 1.78 to 2.17 (2340 / 1080). The last entry repeats
// 4:3 with far fewer pixels, which tests small size apart from shape.
const Screen kScreens[] = {{"FourThree", {1024, 768}},
                           {"Wide", {1280, 720}},
                           {"UltraWide", {2340, 1080}},
                           {"SmallFourThree", {640, 480}}};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class ShowcaseOnScreen : public Showcase, public ::testing::WithParamInterface<Screen> {};

}  // namespace

TEST_P(ShowcaseOnScreen, EveryControlExistsAndLiesWhollyOnScreen) {
  Load(GetParam().size);
  for (const char* path : kControls) {
    SCOPED_TRACE(path);
    Object* o = Panel().Find(path);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(Inside(o->rect().world, screen_))
        << o->rect().world.x << "," << o->rect().world.y << " " << o->rect().world.w << "x"
        << o->rect().world.h;
  }
  ExpectEveryPictureHasItsArt(Root());
  // The slot cards stay inside the list's viewport, which clips them.
  Object* viewport = Panel().Find("Bottom/Saves/Slots/Viewport");
  ASSERT_NE(viewport, nullptr);
  // Only the top and right edges of the first card are compared. The list scrolls, so cards
  // further down may lie below the viewport.
  const Rect view = viewport->rect().world;
  const Rect first = Panel().Find("Bottom/Saves/Slots/Viewport/Content/Slot1")->rect().world;
  EXPECT_GE(first.y, view.y - 0.5f);
  EXPECT_LE(first.x + first.w, view.x + view.w + 0.5f);
}

TEST_P(ShowcaseOnScreen, TextsShowWordsNotKeysAndStayInsideThePanel) {
  Load(GetParam().size);
  std::vector<Text*> texts;
  Panel().GetAllInChildren(texts);
  ASSERT_GT(texts.size(), 20u);
  const Rect panel = Panel().rect().world;
  for (Text* t : texts) {
    SCOPED_TRACE(t->object().name() + " of " + t->object().parent()->name());
    // The room code field's own text is left out of all the checks, since it can be empty until
    // something is typed.
    if (t->object().parent()->name() == "RoomCode" && t->object().name() == "Text") continue;
    EXPECT_FALSE(t->text().empty());
    EXPECT_NE(t->text().front(), '_') << t->text();
    // Text under the title, and any object named Text, has been checked for words by now but is
    // exempt from the side limits below.
    if (t->object().IsChildOf(*Panel().Find("Title")) || t->object().name() == "Text") continue;
    const Rect r = t->object().rect().world;
    EXPECT_GE(r.x, panel.x - 0.5f);
    EXPECT_LE(r.x + r.w, panel.x + panel.w + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, ShowcaseOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
class SampleOnScreen : public Showcase,
                       public ::testing::WithParamInterface<std::tuple<std::string, Screen>> {};
}  // namespace

// Every control of every sample dialog is on screen and every label reads as words.
TEST_P(SampleOnScreen, ControlsOnScreenPicturesDrawnAndLabelsTranslated) {
  const auto& [sample, screen] = GetParam();
  LoadSample(sample, screen.size);
  std::vector<Selectable*> controls;
  Dialog().GetAllInChildren(controls);
  ASSERT_GT(controls.size(), 0u);
  for (Selectable* c : controls) {
    SCOPED_TRACE(c->object().name());
    const Rect r = c->object().rect().world;
    EXPECT_TRUE(Inside(r, screen_)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  // Searched from the canvas, not the dialog, so pictures beside the dialog are covered too.
  ExpectEveryPictureHasItsArt(Root());
  std::vector<Text*> texts;
  Dialog().GetAllInChildren(texts);
  for (Text* t : texts) {
    if (!t->richText) continue;  // what the player types
    EXPECT_FALSE(t->text().empty()) << t->object().name();
    if (!t->text().empty()) {
      EXPECT_NE(t->text().front(), '_') << t->text();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, SampleOnScreen,
                         ::testing::Combine(::testing::ValuesIn(tw::test::SampleNames()),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(Showcase, TabsAndCheckBoxesReportToTheirOwner) {
  LoadSample("saves", {1280, 720});
  auto& saves = *Dialog().Get<tw::test::SampleDialog>();
  Toggle* device = Dialog().Find("Panel/Tabs/Tab0")->Get<Toggle>();
  Toggle* cloud = Dialog().Find("Panel/Tabs/Tab1")->Get<Toggle>();
  EXPECT_TRUE(device->isOn());
  cloud->SetIsOn(true);
  EXPECT_EQ(saves.lastAction, "Tab 1");
  EXPECT_FALSE(device->isOn());  // one tab at a time
  Dialog().Find("Panel/Slots/Viewport/Content/Slot2")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(saves.lastAction, "Slot 2");
}

TEST_F(Showcase, ButtonsPassTheirArgumentToTheMember) {
  LoadSample("agegate", {1280, 720});
  auto& gate = *Dialog().Get<tw::test::SampleDialog>();
  Dialog().Find("Panel/Keys/Key7")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(gate.lastAction, "Digit 7");
  Dialog().Find("Panel/Keys/Key0")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(gate.lastAction, "Digit 0");
  Dialog().Find("Panel/Keys/OK")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(gate.lastAction, "OK");
}

TEST_F(Showcase, AGridThatLosesARowClosesUpThePanel) {
  LoadSample("pause", {1280, 720});
  Object& panel = *Dialog().Find("Panel");
  const float before = panel.rect().world.h;
  // The height expected below is short by one row, so both buttons have to go.
  panel.Find("Buttons/Share")->SetActive(false);
  panel.Find("Buttons/MainMenu")->SetActive(false);
  Settle();
  const float cell = panel.Find("Buttons/Resume")->rect().world.h;
  // The panel should lose one cell and one gap. The gutter is in canvas units while world
  // rectangles are in screen units, hence unitScale: with a cell of 80, a gutter of 16 and a
  // unitScale of 0.5, the height drops by 80 + 8 = 88.
  EXPECT_NEAR(panel.rect().world.h,
              before - cell - Theme::Get().space.gutter * panel.rect().unitScale, 2.f);
}

TEST_F(Showcase, ControlsCallTheirOwnersMembersAndAskForTheirSounds) {
  std::vector<std::string> sounds;
  // Set before Load, so the exact list compared below also shows that building the scene plays
  // nothing. The lambda refers to a local vector, which is why the player is removed before the
  // test ends.
  Theme::SetSoundPlayer([&sounds](std::string_view id) { sounds.emplace_back(id); });
  Load({1280, 720});
  Panel().Find("Top/Buttons/Resume")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Resume");
  Panel().Find("Close")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Close");
  // The builder starts the toggle on, the drop-down at 2 and the slider at 0.7, so each value set
  // here is a real change.
  Panel().Find("Bottom/Settings/Sound/Toggle")->Get<Toggle>()->SetIsOn(false);
  EXPECT_EQ(Owner().lastAction, "Sound off");
  Panel().Find("Bottom/Settings/Filter/Dropdown")->Get<Dropdown>()->SetValue(1);
  EXPECT_EQ(Owner().lastAction, "Filter 1");
  Panel().Find("Bottom/Settings/Music/Slider")->Get<Slider>()->SetValue(0.25f);
  // std::to_string gives 0.250000, so only the start of the text is compared.
  EXPECT_EQ(Owner().lastAction.rfind("Volume 0.25", 0), 0u) << Owner().lastAction;
  Panel().Find("Bottom/Saves/Slots/Viewport/Content/Slot3")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Slot");
  const Theme& theme = Theme::Get();
  EXPECT_EQ(sounds, (std::vector<std::string>{
                        std::string(theme.sounds.select), std::string(theme.sounds.cancel),
                        std::string(theme.sounds.pop), std::string(theme.sounds.pop),
                        std::string(theme.sounds.pop), std::string(theme.sounds.select)}));
  Theme::SetSoundPlayer(nullptr);
  // A control whose owner is gone does nothing.
  Button* play = Panel().Find("Footer/Play")->Get<Button>();
  // Only the ThemeShowcase component is destroyed; the button stays and is clicked without its
  // owner. Nothing is checked after Raise: the test passes by getting through it.
  Object::Destroy(Owner());
  runtime_.Frame();
  play->onClick.Raise();
}

TEST_F(Showcase, LabelsFollowTheLanguage) {
  Load({1280, 720});
  Text* title = Panel().Find("Title/Label")->Get<Text>();
  Text* back = Panel().Find("Footer/Back/Label")->Get<Text>();
  EXPECT_EQ(back->text(), "Back");
  // Labels already on screen must change at once, with no reload or layout in between. Keys other
  // than _BACK come back in brackets, so the title shows its key passed through the new function.
  Theme::SetLocalizer([](std::string_view key) {
    return key == "_BACK" ? std::string("Retour") : "[" + std::string(key) + "]";
  });
  EXPECT_EQ(back->text(), "Retour");
  EXPECT_EQ(title->text(), "[_SHOWCASE_TITLE]");
  // Without a localizer a label shows its key. This also takes the test's function out of the
  // state that Theme shares between tests.
  Theme::SetLocalizer(nullptr);
  EXPECT_EQ(back->text(), "_BACK");
}

TEST_F(Showcase, HidingAPartClosesUpThePanel) {
  Load({1280, 720});
  const float before = Panel().rect().sizeDelta.y;
  const Rect footer = Panel().Find("Footer")->rect().world;
  Panel().Find("Body")->SetActive(false);
  Settle();
  EXPECT_LT(Panel().rect().sizeDelta.y, before - 20);
  // What came after the hidden part moves up into its place.
  EXPECT_LT(Panel().Find("Footer")->rect().world.y + Panel().Find("Footer")->rect().world.h,
            footer.y + footer.h);
}

// A backdrop that covers: the whole screen of every shape is under the picture, which keeps its
// shape and is cropped, never stretched or letterboxed.
TEST_F(Showcase, ACoveringPictureFillsEveryScreenShape) {
  runtime_->scenes().Register("Backdrop", [](Scene& scene) {
    Object& canvas = scene.CreateRoot("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    Object& picture = canvas.AddChild("Picture");
    picture.rect().Anchor({0.5f, 0.5f}, {1136, 640});
    // Covering takes the larger of the two scales. At 1024 x 768 these are 1024 / 1136 = 0.90 and
    // 768 / 640 = 1.2, so the picture becomes 1363 x 768 and overhangs at the sides; at 2340 x
    // 1080 the width decides and it becomes 2340 x 1318.
    picture.Add<FitInParent>().cover = true;
  });
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    screen_ = s.size;
    ASSERT_TRUE(runtime_->scenes().LoadScene("Backdrop"));
    Settle();
    const Rect r = Root().Find("Picture")->rect().world;
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.x + r.w, s.size.x - 0.5f);
    EXPECT_GE(r.y + r.h, s.size.y - 0.5f);
    EXPECT_NEAR(r.w / r.h, 1136.f / 640.f, 0.01f);
    // It touches two opposite edges: no larger than it must be.
    EXPECT_TRUE(std::abs(r.w - s.size.x) < 1 || std::abs(r.h - s.size.y) < 1);
  }
}
