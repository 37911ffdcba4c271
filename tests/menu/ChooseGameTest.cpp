// The game-selection scene through its real layout, string table and art, hosted in a run of its
// own: covers per ROM, picking one by a real tap, the back key and the exit prompt.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "dialogs/DialogFixture.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "frame/Dialog2Buttons.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/MyImageLoader.h"
#include "frame/TemplateRegistry.h"
#include "menu/ChooseGameScene.h"
#include "menu/views/ChooseGameView.h"

namespace tw::test {
namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

// Drives the game-selection scene in a simulated run, with real taps, keys and pad buttons, and
// checks the chosen game, the dialog stack and the layout. Open starts the managers in a Boot
// scene, puts the test's ROM lists in place and only then loads the chooser, so each test that
// needs the scene calls it first. Results are read from the GameConfigs statics, the stored
// settings and the live scene. Those statics and the theme's localizer outlive a test, so the
// destructor puts them back.
class ChooseGame : public DialogFixture {
 protected:
  ChooseGame() {
    RegisterFrameTemplates();
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
    rt->scenes().Register("Boot", [](engine::Scene& s) {
      engine::Object& events = s.CreateRoot("EventSystem");
      events.Add<EventSystemV2>();
      events.Add<engine::InputModule>();
      engine::Object& managers = s.CreateRoot("Managers");
      managers.Add<GameManager>();
      managers.Add<SceneController>();
      managers.Add<AudioController>();
      managers.Add<AccountManager>();
    });
    rt->scenes().Register("ChooseGame", [](engine::Scene& s) { BuildChooseGameScene(s); });
    // The fixture's plain scene under the menu's name: a pick needs somewhere to go, and the test
    // checks only the active scene's name.
    rt->scenes().Register("MainMenu", [](engine::Scene& s) { BuildScene(s, true); });
  }

 public:
  ~ChooseGame() override {
    engine::Theme::SetLocalizer(nullptr);
    GameConfigs::ResetConfig();
    GameConfigs::selectedRomName = GameConfigs::kRomPattern;
  }

 protected:
  // May be called again within a test: Boot is reloaded each time, and the lists are replaced once
  // more. The same strings serve as ROM names and display names, so a test that needs them to
  // differ changes romAlias after this call.
  void Open(const std::vector<std::string>& roms) {
    // The managers read the build configuration as they start: the test's ROMs come after.
    rt->scenes().LoadScene("Boot");
    rt.Run(0.1);
    GameConfigs::romNames = roms;
    GameConfigs::romAlias = roms;
    rt->scenes().LoadScene("ChooseGame");
    // Long enough for the covers to be built and their art loaded, which the first test checks
    // straight afterwards.
    rt.Run(1.1);
  }
  // Dereferences the search result unchecked, so call it only while the chooser scene is loaded;
  // after a pick, ask SceneName() instead.
  ChooseGameScene& chooser() { return *rt->scenes().FindObjectOfType<ChooseGameScene>(); }
  // The order of the content's children is the ROM order, so Covers()[1] belongs to the second
  // ROM. The scene owns the objects: fetch them anew after another Open.
  std::vector<engine::Object*> Covers() {
    std::vector<engine::Object*> out;
    for (auto& c : chooser().content->children()) out.push_back(c.get());
    return out;
  }
  std::string SceneName() { return rt->scenes().activeScene()->name(); }
  std::vector<std::string> ChooserStack() {
    std::vector<std::string> out;
    for (auto& d : chooser().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }
};

TEST_F(ChooseGame, OneCoverPerRomWithItsArtAndTheRowScrollsOnlyPastThree) {
  struct Case {
    std::vector<std::string> roms;
    bool scrolls;
  };
  // Three covers is the last count that fits without scrolling and four the first that does not,
  // so the limit is tested from both sides.
  const Case cases[] = {{{"A.ROM"}, false},
                        {{"A.ROM", "B.ROM", "C.ROM"}, false},
                        {{"A.ROM", "B.ROM", "C.ROM", "D.ROM"}, true}};
  for (const Case& c : cases) {
    Open(c.roms);
    ASSERT_EQ(Covers().size(), c.roms.size());
    EXPECT_EQ(chooser().scrollRect->horizontal, c.scrolls) << c.roms.size();
    for (size_t i = 0; i < c.roms.size(); ++i) {
      auto* loader = Covers()[i]->GetInChildren<MyImageLoader>(true);
      ASSERT_NE(loader, nullptr);
      EXPECT_TRUE(loader->loaded()) << i;
      // Art is numbered from one: the cover at index 0 holds Cover/Cover1.
      EXPECT_EQ(loader->heldPath(), "Cover/Cover" + std::to_string(i + 1));
    }
    EXPECT_EQ(gm().ChooseGameScene(), &chooser());
    // The arrows beside the row say which way more covers lie.
    auto settle = [&] {
      // Layout and frame alternate, so that what one round moves can be taken up by the next
      // before the arrows are read.
      for (int i = 0; i < 3; ++i) {
        engine::UiLayout::Run(rt->scenes(), screen);
        rt.Frame();
      }
    };
    settle();
    engine::Object* left = chooser().object().Find("MoreLeft");
    engine::Object* right = chooser().object().Find("MoreRight");
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(right->activeSelf(), c.scrolls);
    // 1 is the far end of the row. With four covers the arrows swap sides; with one or three both
    // stay hidden even here.
    chooser().scrollRect->SetHorizontalNormalizedPosition(1);
    settle();
    EXPECT_EQ(left->activeSelf(), c.scrolls);
    EXPECT_FALSE(right->activeSelf());
  }
}

TEST_F(ChooseGame, TappingTheSecondCoverMakesItTheGameAndOpensTheMenuOnce) {
  Open({"FIRST.ROM", "SECOND.ROM", "THIRD.ROM"});
  // The loading icon is left on during the tap, which must still reach the cover.
  chooser().SwitchLoadingIcon(true);
  EXPECT_TRUE(chooser().webViewIconLoading->activeSelf());
  Tap(*Covers()[1]);
  // Checked before any further run: the choice is in place as soon as the tap is done, and only
  // the scene change takes time. Index 1 gives R_2EN, as the file number is the index plus one.
  EXPECT_EQ(GameConfigs::indexGame(), 1);
  EXPECT_EQ(device.settings->GetInt("indexGame", -1), 1);
  EXPECT_EQ(GameConfigs::selectedRomName, "ROMS/R_2EN");
  EXPECT_EQ(GameConfigs::gameName, "SECOND.ROM");
  rt.Run(1.5);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(ChooseGame, TwoQuickPicksTakeOnlyTheFirst) {
  Open({"FIRST.ROM", "SECOND.ROM", "THIRD.ROM"});
  chooser().chooseGame(0);
  // No time passes between the two calls, so the second comes while the first pick is still
  // leaving the scene; index 0 must stand, not 2.
  chooser().chooseGame(2);
  EXPECT_EQ(GameConfigs::indexGame(), 0);
  EXPECT_EQ(GameConfigs::selectedRomName, "ROMS/R_1EN");
  EXPECT_EQ(GameConfigs::gameName, "FIRST.ROM");
}

TEST_F(ChooseGame, AGameWithoutADisplayNameKeepsTheNameItHad) {
  Open({"FIRST.ROM", "SECOND.ROM"});
  // One display name for two ROMs: index 1 lies past the end of the list. The pick must still set
  // the ROM path, which comes from the index, and leave gameName alone.
  GameConfigs::romAlias = {"First"};
  GameConfigs::gameName = "Before";
  chooser().chooseGame(1);
  EXPECT_EQ(GameConfigs::gameName, "Before");
  EXPECT_EQ(GameConfigs::selectedRomName, "ROMS/R_2EN");
}

TEST_F(ChooseGame, TheBackKeyAsksBeforeLeavingAndClosesWhatIsOpen) {
  Open({"A.ROM"});
  PressKey(engine::Key::Escape);
  rt.Run(0.5);
  ASSERT_EQ(ChooserStack(), std::vector<std::string>{"Dialog2Buttons"});
  auto* prompt = dynamic_cast<Dialog2Buttons*>(chooser().TopDialog());
  ASSERT_NE(prompt, nullptr);
  auto texts = [&] {
    std::vector<engine::Text*> found;
    prompt->object().GetAllInChildren(found);
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto* t : found) out.push_back(t->text());
    return out;
  }();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      MyLocalizationManager::LoadKey("_DIALOG_TITLE_EXIT_GAME")),
            texts.end());
  // While the prompt is up the covers take no taps.
  EXPECT_FALSE(Covers()[0]->Get<engine::Button>()->interactable());
  // With the prompt open the same key closes it rather than asking again or quitting, and the
  // covers take taps once more.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_TRUE(ChooserStack().empty());
  EXPECT_FALSE(rt->quitRequested());
  EXPECT_TRUE(Covers()[0]->Get<engine::Button>()->interactable());
  // "Yes" ends the app.
  PressKey(engine::Key::Escape);
  rt.Run(0.5);
  engine::Object* yes = chooser().TopDialog()->object().FindDeep("Positive");
  ASSERT_NE(yes, nullptr);
  Tap(*yes);
  rt.Run(0.3);
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(ChooseGame, ThePadsCancelIsTheBackKeyWithACoverSelectedOrNone) {
  Open({"A.ROM", "B.ROM"});
  auto* events = engine::EventSystem::current();
  // A selected cover could receive the cancel as well as the scene. One press must still leave
  // exactly one prompt on the stack.
  events->SetSelected(Covers()[1]);
  PressPad(engine::PadButton::East);
  rt.Run(0.5);
  EXPECT_EQ(ChooserStack(), std::vector<std::string>{"Dialog2Buttons"});
  // After a touch nothing is selected: the cancel still closes the prompt, once.
  events->SetSelected(nullptr);
  PressPad(engine::PadButton::East);
  rt.Run(0.5);
  EXPECT_TRUE(ChooserStack().empty());
  EXPECT_FALSE(rt->quitRequested());
}

TEST_F(ChooseGame, WithAPendingForcedUpdateTheBackKeyQuitsAtOnce) {
  (void)device.settings->SetInt(GameConfigs::KEY_IS_NEW_VERSION_AVAILABLE, 1);
  // The flag is stored before the scene loads, so that the chooser finds it on starting.
  Open({"A.ROM"});
  rt.Run(1.0);
  ASSERT_TRUE(chooser().IsForceUpdateDialogOpen());
  PressKey(engine::Key::Escape);
  // Quitting is requested by the key press itself, with no prompt and no further run in between.
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(ChooseGame, TheRomNamesAreTheDisplayNamesOfTheBuild) {
  // Loads the build's own configuration without Open, which would replace both lists with the
  // test's names.
  ASSERT_TRUE(GameConfigs::LoadConfig().ok());
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(GameConfigs::romNames.empty());
  EXPECT_EQ(GameConfigs::romAlias, GameConfigs::romNames);
}

TEST_F(ChooseGame, TheTitleFitsInEveryLanguageAndTheScreenIsDrawn) {
  Open({"A.ROM", "B.ROM", "C.ROM", "D.ROM"});
  engine::UiLayout::Run(rt->scenes(), screen);
  // Half-way along, covers lie on both sides, so both arrows have a reason to show.
  chooser().scrollRect->SetHorizontalNormalizedPosition(0.5f);
  std::filesystem::create_directories("shots");
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    SetScreen(w, h);
    for (ELanguage language :
         {ELanguage::English, ELanguage::French, ELanguage::Italian, ELanguage::German,
          ELanguage::Spanish, ELanguage::Br_Portuguese, ELanguage::Russian}) {
      // The order matters: the new string table first, then the notice that makes texts take it
      // up, then a frame and a layout, so that the title is measured in the new language.
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      rt.Frame();
      engine::UiLayout::Run(rt->scenes(), screen);
      engine::Object* titleObject = chooser().object().Find("Title");
      ASSERT_NE(titleObject, nullptr);
      engine::Text* title = titleObject->Get<engine::Text>();
      ASSERT_NE(title, nullptr);
      const engine::Rect box = title->object().rect().world;
      float used = 0;
      // Lays the title out again in its own box at its real scale; a line wider than the box,
      // beyond one pixel for rounding, is text that does not fit.
      for (auto& line : title->Layout(box.w, box.h, title->object().rect().unitScale, &used))
        EXPECT_LE(line.width, box.w + 1.f) << Utility::LanguageName(language);
      // A title equal to its key would mean that the string was not found.
      EXPECT_NE(title->text(), "_CHOOSE_GAME_TITLE");
      // The row, its covers' height and the arrows beside it lie on screen.
      for (const char* part : {"Covers", "MoreLeft", "MoreRight"}) {
        const engine::Rect r = chooser().object().Find(part)->rect().world;
        EXPECT_GE(r.x, -1) << part;
        EXPECT_LE(r.x + r.w, screen.x + 1) << part;
        EXPECT_GE(r.y, -1) << part;
        EXPECT_LE(r.y + r.h, screen.y + 1) << part;
      }
      // Covers are held to the view only in height: four of them scroll, so some rightly reach
      // past its sides.
      const engine::Rect view = chooser().scrollRect->object().rect().world;
      ASSERT_EQ(Covers().size(), 4u);
      for (engine::Object* cover : Covers()) {
        EXPECT_GE(cover->rect().world.y, view.y - 1);
        EXPECT_LE(cover->rect().world.y + cover->rect().world.h, view.y + view.h + 1);
      }
    }
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // Two languages are enough for the pictures, one in Latin and one in Cyrillic letters.
    for (ELanguage language : {ELanguage::English, ELanguage::Russian}) {
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      rt.Run(0.2);
      auto& renderer = (*window)->renderer();
      engine::UiRenderer::DrawAll(renderer, rt->scenes());
      renderer.Present();
      // The name carries language and size, so the four pictures do not overwrite one another.
      auto saved = engine::SavePng(
          renderer, "shots/choose-game-" + std::string(Utility::LanguageName(language)) + "-" +
                        std::to_string(w) + "x" + std::to_string(h) + ".png");
      EXPECT_TRUE(saved.ok()) << saved.error();
    }
  }
}

}  // namespace
}  // namespace tw::test
