// The showcase, built only from the layout helpers, keeps every control whole and on screen from
// 4:3 to 21:9, shows text rather than keys, wires its controls to their owner, follows the
// language and closes up when a part hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/theme/Theme.h"
#include "engine/ui/theme/ThemeShowcase.h"
#include "support/SteppedRuntime.h"

using namespace tw::engine;

namespace {

class Showcase : public ::testing::Test {
 protected:
  void Load(Vec2 screen) {
    screen_ = screen;
    runtime_->scenes().Register("Showcase", BuildThemeShowcase);
    ASSERT_TRUE(runtime_->scenes().LoadScene("Showcase"));
    Settle();
  }
  // Layout, a frame (panels fit themselves to the last layout), and layout again.
  void Settle() {
    Canvas::SetScreenSize(screen_);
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

struct Screen {
  const char* name;
  Vec2 size;
};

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
  // The slot cards stay inside the list's viewport, which clips them.
  Object* viewport = Panel().Find("Bottom/Saves/Slots/Viewport");
  ASSERT_NE(viewport, nullptr);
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
    if (t->object().parent()->name() == "RoomCode" && t->object().name() == "Text") continue;
    EXPECT_FALSE(t->text().empty());
    EXPECT_NE(t->text().front(), '_') << t->text();
    if (t->object().IsChildOf(*Panel().Find("Title")) || t->object().name() == "Text") continue;
    const Rect r = t->object().rect().world;
    EXPECT_GE(r.x, panel.x - 0.5f);
    EXPECT_LE(r.x + r.w, panel.x + panel.w + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, ShowcaseOnScreen,
                         ::testing::Values(Screen{"FourThree", {1024, 768}},
                                           Screen{"Wide", {1280, 720}},
                                           Screen{"UltraWide", {2340, 1080}},
                                           Screen{"SmallFourThree", {640, 480}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Showcase, ControlsCallTheirOwnersMembers) {
  Load({1280, 720});
  Panel().Find("Top/Buttons/Resume")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Resume");
  Panel().Find("Close")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Close");
  Panel().Find("Bottom/Settings/Sound/Toggle")->Get<Toggle>()->SetIsOn(false);
  EXPECT_EQ(Owner().lastAction, "Sound off");
  Panel().Find("Bottom/Settings/Filter/Dropdown")->Get<Dropdown>()->SetValue(1);
  EXPECT_EQ(Owner().lastAction, "Filter 1");
  Panel().Find("Bottom/Settings/Music/Slider")->Get<Slider>()->SetValue(0.25f);
  EXPECT_EQ(Owner().lastAction.rfind("Volume 0.25", 0), 0u) << Owner().lastAction;
  Panel().Find("Bottom/Saves/Slots/Viewport/Content/Slot3")->Get<Button>()->onClick.Raise();
  EXPECT_EQ(Owner().lastAction, "Slot");
  // A control whose owner is gone does nothing.
  Button* play = Panel().Find("Footer/Play")->Get<Button>();
  Object::Destroy(Owner());
  runtime_.Frame();
  play->onClick.Raise();
}

TEST_F(Showcase, LabelsFollowTheLanguage) {
  Load({1280, 720});
  Text* title = Panel().Find("Title/Label")->Get<Text>();
  Text* back = Panel().Find("Footer/Back/Label")->Get<Text>();
  EXPECT_EQ(back->text(), "Back");
  Theme::SetLocalizer([](std::string_view key) {
    return key == "_BACK" ? std::string("Retour") : "[" + std::string(key) + "]";
  });
  EXPECT_EQ(back->text(), "Retour");
  EXPECT_EQ(title->text(), "[_SHOWCASE_TITLE]");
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
