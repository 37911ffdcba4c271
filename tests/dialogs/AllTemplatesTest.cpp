// Every registered template, in every language of the string table, on a 4:3 and a 16:9 screen:
// no label may show a raw key, and no text may spill out of its box. The generic dialogs are also
// checked as the factory fills them, with the app's longest real texts.
#include <fmt/format.h>

#include <filesystem>
#include <functional>

#include "backend/AccountManager.h"
#include "backend/views/BackendViews.h"
#include "dialogs/DialogFixture.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/ZylPromoUI_FullScreenPlacement.h"
#include "engagement/ZylPromoUI_LaunchButton.h"
#include "engagement/views/ConsentViews.h"
#include "engagement/views/EngagementViews.h"
#include "engagement/views/GridPromoViews.h"
#include "engagement/views/RewardViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/AppInfo.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"
#include "input/ControlNavigationHandler.h"
#include "input/views/InputViews.h"
#include "menu/views/MenuViews.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw::test {
namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

// Builds templates and dialogs, lays them out and measures what came out. The fixture registers
// the templates and connects the theme to the string table; EachLanguageAndScreen runs a test's
// body for each of the 14 pairs of language and screen, and Check measures the texts of one object
// tree. Templates are built straight into a holder on the canvas, while the factory and consent
// dialogs are opened through the game manager and closed again. The last test has its own loops,
// as it opens a window, moves the selection and saves pictures. A language has to be loaded before
// anything is built, because texts are looked up as dialogs are made.
constexpr ELanguage kLanguages[] = {
    ELanguage::English, ELanguage::French,        ELanguage::Italian, ELanguage::German,
    ELanguage::Spanish, ELanguage::Br_Portuguese, ELanguage::Russian};
struct Screen {
  int w, h;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 720}};

// The grid promotion's placements stay hidden until their client hands them ads: shown here as
// they are then, with the default button text and three ads.
void ShowGridPlacements(engine::Object& holder) {
  // A template without grid promotion parts gives two empty lists and is left as it is, so the
  // tests can call this on every template.
  std::vector<ZylPromoUI_LaunchButton*> buttons;
  holder.GetAllInChildren(buttons);
  for (auto* button : buttons) button->m_Content->SetActive(true);
  std::vector<ZylPromoUI_FullScreenPlacement*> placements;
  holder.GetAllInChildren(placements);
  std::vector<ZylPromoAd> ads(3);
  for (size_t i = 0; i < ads.size(); ++i) ads[i].Name = "ad" + std::to_string(i);
  for (auto* placement : placements) placement->Show(ads, 0, std::nullopt);
}

class AllTemplates : public DialogFixture {
 protected:
  void SetUp() override {
    RegisterConsentTemplates();
    RegisterRewardTemplates();
    RegisterGridPromoTemplates();
    RegisterInputTemplates();
    RegisterMenuTemplates();
    StartMenu();
    RegisterNetplayTemplates();
    RegisterBackendTemplates();
    RegisterEngagementTemplates();
    // The theme turns keys into text through this hook, so labels follow whichever language is
    // loaded at the time of the lookup.
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
  }
  // The hook belongs to the theme and not to the fixture, so it would outlast the test if it were
  // not cleared here.
  void TearDown() override { engine::Theme::SetLocalizer(nullptr); }

  // Lays out everything and reports each shown text that is a raw key or does not fit.
  void Check(engine::Object& root, const std::string& what) {
    // Layout comes first because the boxes measured below are the world rectangles it computes.
    engine::UiLayout::Run(rt->scenes(), screen);
    std::vector<engine::Text*> texts;
    root.GetAllInChildren(texts);
    // Without texts the loop below would check nothing and pass. A fatal assertion in a helper
    // returns only from the helper, so the caller goes on with its next template or dialog.
    ASSERT_FALSE(texts.empty()) << what;
    for (engine::Text* t : texts) {
      const std::string& shown = t->text();
      const std::string where = fmt::format("{} / {} \"{}\"", what, t->object().name(), shown);
      // A text is reported only if it starts with an underscore and is also a key of the string
      // table. An empty label passes, and so does ordinary text that happens to start with an
      // underscore.
      EXPECT_FALSE(!shown.empty() && shown[0] == '_' && MyLocalizationManager::CheckKey(shown))
          << "raw key: " << where;
      const engine::Rect box = t->object().rect().world;
      float used = 0;
      auto lines = t->Layout(box.w, box.h, t->object().rect().unitScale, &used);
      float height = 0;
      // Width is checked line by line and height as the sum of the lines, each with one unit of
      // slack for rounding. Three lines of 20 in a box 59.5 high pass, as 60 is within 60.5; in a
      // box 58 high they fail. These checks are not fatal, so one run lists all the misfits.
      for (auto& line : lines) {
        height += line.height;
        EXPECT_LE(line.width, box.w + 1.f) << "too wide: " << where;
      }
      EXPECT_LE(height, box.h + 1.f) << "too tall: " << where;
    }
  }

  // Loads the language, tells the theme about it and sets the screen size before it calls body, so
  // whatever body builds starts from the new settings. The string it passes, the language name
  // followed by a size such as 1024x768, tells failures apart.
  void EachLanguageAndScreen(const std::function<void(const std::string&)>& body) {
    for (ELanguage language : kLanguages)
      for (Screen s : kScreens) {
        MyLocalizationManager::LoadLanguage(language);
        engine::Theme::NotifyLanguageChanged();
        SetScreen(s.w, s.h);
        body(std::string(Utility::LanguageName(language)) + " " + std::to_string(s.w) + "x" +
             std::to_string(s.h));
      }
  }
};

TEST_F(AllTemplates, EveryTemplateFitsInEveryLanguage) {
  const auto names = TemplateRegistry::Names();
  // Guards against a registry that is empty or nearly so, with which the loop below would pass
  // without testing much.
  ASSERT_GE(names.size(), 4u);
  // The settings list and its sub-dialogs are among them.
  for (const char* settings :
       {"DialogSettings", "DialogGraphicsSettings", "DialogSelectGameVersion", "DialogInformation",
        "DialogCredit", "DialogSendMessage", "DialogControls", "DialogControlsHandheld",
        "DialogCustomizeControlInstruction"})
    EXPECT_NE(TemplateRegistry::Find(settings), nullptr) << settings;
  EachLanguageAndScreen([&](const std::string& where) {
    for (const std::string& name : names) {
      engine::Object& root = *scene().canvasObject();
      engine::Object& holder = root.AddChild(name);
      // The holder covers the whole canvas, so the template is laid out against the full screen
      // size.
      holder.rect().Fill();
      (*TemplateRegistry::Find(name))(holder);
      // This has to come before Check, so that the grid promotion's texts are measured in their
      // shown state.
      ShowGridPlacements(holder);
      Check(holder, fmt::format("{} {}", where, name));
      // Each template is removed and a frame run before the next is added, so templates do not
      // pile up on the canvas.
      engine::Object::Destroy(holder);
      rt.Frame();
    }
  });
}

TEST_F(AllTemplates, TheFactoryDialogsFitWithTheirRealTexts) {
  using L = MyLocalizationManager;
  EachLanguageAndScreen([&](const std::string& where) {
    // Each entry looks up its texts when it is called, not when the list is made, so they come in
    // the language that EachLanguageAndScreen has just loaded. The callbacks are null because no
    // button is pressed here.
    const std::vector<std::function<BaseGameDialog*()>> openers = {
        [&] { return gm().CreateNoInternetDialog(nullptr); },
        [&] { return gm().CreateNoInternetDialog(std::string(), nullptr, nullptr, true); },
        [&] {
          return gm().CreateNoInternetSignInRequiredDialog(nullptr, nullptr, std::nullopt, true);
        },
        [&] { return gm().CreateRateUsDialog(nullptr, nullptr, nullptr); },
        [&] {
          // The product name is inserted after a line break, so the body is measured with the
          // extra line it has in use.
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_FORCED_UPDATE_HEADER"),
              FormatComposite(L::LoadKey("_FORCED_UPDATE_BODY"), {"\n" + AppInfo::ProductName()}),
              nullptr, engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_SIGN_IN_APPLE_ID"),
              L::LoadKey("_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS"), nullptr,
              engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateLoadingDialog(std::string(),
                                          L::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS"), nullptr);
        },
        // The sign-in's own messages.
        [&] {
          return gm().CreateLoadingDialog(std::string(), L::LoadKey("_DIALOG_SIGNING_IN"), nullptr);
        },
        [&] {
          return gm().CreateLoadingDialog(std::string(), L::LoadKey("_DIALOG_PROCESSING"), nullptr);
        },
        // The load's wait for the cloud saves, and what it offers when they do not come.
        [&] {
          return gm().CreateLoadingDialog(std::string(), L::LoadKey("_DIALOG_SAVE_SYNCING"),
                                          nullptr);
        },
        [&] {
          // The two buttons carry longer captions than a plain yes and no, so this also tests the
          // width of the button labels.
          return gm().CreateYesNoDialog(
              std::string(), L::LoadKey("_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT"),
              L::LoadKey("_DIALOG_CONTENT_SAVE_SYNCING_TIMEOUT"),
              L::LoadKey("_DIALOG_BUTTON_TRY_AGAIN"), L::LoadKey("_DIALOG_BUTTON_CONTINUE"),
              nullptr, nullptr, true, true, nullptr);
        },
        [&] {
          return gm().CreateYesNoDialog(
              std::string(), L::LoadKey("_DIALOG_TITLE_SAVE_SYNCING_ERROR"),
              L::LoadKey("_DIALOG_CONTENT_SAVE_SYNCING_ERROR"),
              L::LoadKey("_DIALOG_BUTTON_TRY_AGAIN"), L::LoadKey("_DIALOG_BUTTON_CONTINUE"),
              nullptr, nullptr, true, true, nullptr);
        },
        [&] {
          return gm().CreateConfirmationDialog(std::string(),
                                               L::LoadKey("_DIALOG_TITLE_SIGN_IN_GAME_SERVER"),
                                               L::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS"),
                                               nullptr, engine::TextAnchor::UpperCenter);
        },
        // Where a save went, and the move of the offline save that failed.
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_SAVE_COMPLETE"),
              L::LoadKey("_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"), nullptr,
              engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_SAVE_COMPLETE"),
              L::LoadKey("_DIALOG_CONTENT_SAVED_HERE_CLOUD_FAILED"), nullptr,
              engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(std::string(), L::LoadKey("_SAVE_COMPLETE"),
                                               L::LoadKey("_DIALOG_CONTENT_SAVED_HERE"), nullptr,
                                               engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_DIALOG_TITLE_SAVE_ERROR"),
              L::LoadKey("_DIALOG_CONTENT_UPLOAD_LOCAL_SAVE_FAILED"), nullptr,
              engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_ERROR"),
              L::LoadKey("_DIALOG_CONTENT_SIGN_IN_ERROR_GAME_SERVER"), nullptr,
              engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateConfirmationDialog(std::string(),
                                               L::LoadKey("_DIALOG_TITLE_SIGN_IN_ERROR"),
                                               L::LoadKey("_DIALOG_CONTENT_SIGN_IN_ERROR_ANDROID"),
                                               nullptr, engine::TextAnchor::UpperCenter);
        },
        [&] {
          return gm().CreateYesNoDialog(std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_REQUIRED"),
                                        L::LoadKey("_DIALOG_CONTENT_SIGN_IN_REQUIRED_ANDROID"),
                                        L::LoadKey("_DIALOG_BUTTON_SIGN_IN"),
                                        L::LoadKey("_DIALOG_BUTTON_CANCEL"), nullptr, nullptr, true,
                                        true, nullptr);
        },
        // The in-game rewards' notices and questions.
        [&] {
          return gm().CreateConfirmationDialog(
              std::string(), L::LoadKey("_DIALOG_REWARDS_NOTES_CONTENT"), false, nullptr);
        },
        [&] {
          return gm().CreateConfirmationDialog(std::string(), L::LoadKey("_DIALOG_REWARDS_ERROR"),
                                               L::LoadKey("_DIALOG_REWARDS_DISABLE_SA"), nullptr,
                                               engine::TextAnchor::UpperCenter);
        },
        [&] {
          // The character's name is itself looked up in the string table, so both the sentence and
          // the part put into it change length with the language.
          return gm().CreateYesNoDialog(
              std::string(), L::LoadKey("_DIALOG_IN_GAME_ADS_TITLE"),
              FormatComposite(L::LoadKey("_RQV2_CHEAT_SWITCH_CHARACTER_CONFIRM"),
                              {L::LoadKey("_CHARACTER_SPARKTAIL")}),
              L::LoadKey("_DIALOG_BUTTON_YES"), L::LoadKey("_DIALOG_BUTTON_NO"), nullptr, nullptr,
              false, true, nullptr);
        }};
    for (const auto& open : openers) {
      BaseGameDialog* d = open();
      // A failure here leaves only the lambda: the remaining dialogs of this language and screen
      // are skipped, and the next pair still runs.
      ASSERT_NE(d, nullptr) << where;
      rt.Run(0.4);  // grown to full size
      Check(d->object(), where + " " + d->object().name());
      scene().CloseAllDialog("");
      // Gives the closing dialog time to go before the next one opens, so that they do not
      // overlap.
      rt.Run(0.6);
    }
  });
}

// The consent dialogs pick their title and body by the country's rules and the player's age when
// they open: each combination the flow can show fits, its title on the ribbon included.
TEST_F(AllTemplates, TheConsentDialogsFitWithEachCountrysTexts) {
  using Country = GameConfigs::TYPE_COUNTRY_INDEX;
  // The ages are chosen around the limits: 30 and 10 lie on either side of 16, and 14 falls
  // between 13 and 16, the one case where the two limits differ. With four dialogs, two screens
  // and seven languages, the four cases make 224 checks.
  struct Case {
    Country country;
    int underLimit, overLimit, age;
  } cases[] = {{Country::gdpr, 16, 16, 30},
               {Country::gdpr, 16, 16, 10},
               {Country::coppa, 13, 13, 30},
               {Country::ccpa, 13, 16, 14}};
  const char* dialogs[] = {"DialogInitialDisclosure", "DialogAdvertisingConsent",
                           "DialogAreYouSure", "DialogCCPAConfirmation"};
  // The country is global state that outlives the test, so it is kept here and put back at the
  // end.
  const Country before = GameConfigs::eCountryType;
  EachLanguageAndScreen([&](const std::string& where) {
    for (const Case& c : cases) {
      // Country, limits and age must all be set before OpenDialog, since the dialogs choose their
      // texts while opening. Changing them afterwards would measure the previous case's wording.
      GameConfigs::eCountryType = c.country;
      AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = c.underLimit;
      AgeGatePolicy::RESTRICTED_AGE_OVERAGE = c.overLimit;
      AccountManager::SetUserAge(c.age);
      for (const char* name : dialogs) {
        BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(name, CustomData{});
        ASSERT_NE(d, nullptr) << name;
        rt.Run(0.4);
        Check(d->object(), where + " " + name + " country " +
                               std::to_string(static_cast<int>(c.country)) + " age " +
                               std::to_string(c.age));
        scene().CloseAllDialog("");
        rt.Run(0.6);
      }
    }
  });
  // This runs even after a failed ASSERT_NE above, because that returns from the lambda and not
  // from the test.
  GameConfigs::eCountryType = before;
  AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 13;
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// The pad's frame on the first and on the last control of every template, in English and
// Russian on a 16:9 and a 4:3 screen, written to shots/highlight-<template>-<first|last>-... for
// a person to look at. Each frame must sit behind the control's content, inside the screen and
// inside any list that clips it, so that nothing of it is cut off and it covers nothing.
TEST_F(AllTemplates, TheSelectionFrameOutlinesTheFirstAndLastControlOfEveryTemplate) {
  // The navigation handler sits in the persistent scene, apart from the canvas where templates
  // come and go, so a single handler serves the whole test.
  engine::Object& navigation = rt->scenes().persistentScene().CreateRoot("Navigation");
  navigation.Add<ControlNavigationHandler>();
  ControlNavigationHandler* nav = ControlNavigationHandler::Instance();
  ASSERT_NE(nav, nullptr);
  PressPad(engine::PadButton::North);  // the pad drives the menus
  std::filesystem::create_directories("shots");
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    // A real window is needed because the frames are drawn and saved as pictures, not only
    // measured.
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // Takes the size the window really got, which may differ from the one asked for, so layout and
    // drawing agree.
    SetScreen((*window)->width(), (*window)->height());
    const engine::Rect screenRect{0, 0, screen.x, screen.y};
    for (ELanguage language : {ELanguage::English, ELanguage::Russian}) {
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      for (const std::string& name : TemplateRegistry::Names()) {
        engine::Object& holder = scene().canvasObject()->AddChild(name);
        holder.rect().Fill();
        (*TemplateRegistry::Find(name))(holder);
        ShowGridPlacements(holder);
        // The frame and the layout pass come before the controls are collected, because the filter
        // below reads their enabled state and their laid-out width.
        rt.Frame();
        engine::UiLayout::Run(rt->scenes(), screen);
        std::vector<engine::Selectable*> controls;
        holder.GetAllInChildren(controls);
        // Drops controls that the pad could not usefully select: inactive, not interactable or
        // without width. What is left keeps its order, so front and back are the first and last
        // usable controls.
        std::erase_if(controls, [](engine::Selectable* s) {
          return !s->isActiveAndEnabled() || !s->IsInteractable() ||
                 s->object().rect().world.w <= 0;
        });
        // A template with nothing to select has no frame to check. It is removed in the same way
        // as the others before the loop moves on.
        if (controls.empty()) {
          engine::Object::Destroy(holder);
          rt.Frame();
          continue;
        }
        // With a single usable control both entries name the same one, and it is checked and saved
        // twice, as first and as last.
        const std::pair<const char*, engine::Selectable*> ends[] = {{"first", controls.front()},
                                                                    {"last", controls.back()}};
        for (auto [which, control] : ends) {
          engine::Object& target = control->object();
          const std::string where =
              fmt::format("{} {} {} {}x{}", name, which, Utility::LanguageName(language), w, h);
          engine::EventSystem::current()->SetSelected(&target);
          // The handler gets two frames to react to the new selection, and layout runs again so
          // that the ring's rectangle is current when it is measured.
          rt.Frame();
          rt.Frame();
          engine::UiLayout::Run(rt->scenes(), screen);
          // The ring is the handler's frame, or the control's own where it draws one.
          engine::Object* ring = nav->highLightObject();
          // Falls back to an active image named "HighLight" inside the control. If there is none,
          // ring stays null or inactive and the test reports a missing frame further down.
          if (!ring || !ring->activeInHierarchy()) {
            std::vector<engine::Image*> images;
            target.GetAllInChildren(images);
            for (engine::Image* image : images)
              if (image->object().name() == "HighLight" && image->object().activeInHierarchy())
                ring = &image->object();
          }
          const engine::Rect area = target.rect().world;
          // One unit of slack per side length: on a 1280x720 screen a control of 1279x719 already
          // counts as covering it. A frame around such a control would only outline the screen, so
          // the handler must show none.
          const bool wholeScreen = area.w >= screen.x - 1 && area.h >= screen.y - 1;
          if (wholeScreen) {
            EXPECT_FALSE(nav->highLightObject()->activeInHierarchy())
                << "frames the screen: " << where;
          } else if (ring && ring->activeInHierarchy()) {
            const engine::Rect r = ring->rect().world;
            // Siblings are drawn in index order, so index 0 puts the ring behind the control's
            // other children.
            EXPECT_EQ(ring->siblingIndex(), 0) << "drawn over the content: " << where;
            // The part of the ring on the screen must be as large as the ring itself. A ring 100
            // wide that starts at x = -4 keeps only 96 and fails.
            EXPECT_NEAR(r.Intersect(screenRect).w, r.w, 0.5f) << "off screen: " << where;
            EXPECT_NEAR(r.Intersect(screenRect).h, r.h, 0.5f) << "off screen: " << where;
            // Goes up through all the ancestors, because lists can be nested and each mask clips
            // on its own. Comparing areas covers both directions at once: a 200x40 ring cut to a
            // height of 38 keeps 7600 of 8000 and fails.
            for (engine::Object* up = ring->parent(); up; up = up->parent())
              if (up->Get<engine::RectMask>()) {
                const engine::Rect inside = r.Intersect(up->rect().world);
                EXPECT_NEAR(inside.w * inside.h, r.w * r.h, 1.f) << "cut off by a list: " << where;
              }
          } else {
            ADD_FAILURE() << "no frame: " << where;
          }
          auto& renderer = (*window)->renderer();
          // The picture is made after the checks and also when they fail, so a person can look at
          // the case that was reported.
          engine::UiRenderer::DrawAll(renderer, rt->scenes());
          renderer.Present();
          auto saved =
              engine::SavePng(renderer, fmt::format("shots/highlight-{}-{}-{}-{}x{}.png", name,
                                                    which, Utility::LanguageName(language), w, h));
          EXPECT_TRUE(saved.ok()) << saved.error();
        }
        // The selection and the handler's frame are released before the holder is destroyed, so
        // neither is left referring to a control that no longer exists.
        engine::EventSystem::current()->SetSelected(nullptr);
        nav->UpdateHighLightObject(nullptr);
        engine::Object::Destroy(holder);
        rt.Frame();
      }
    }
  }
}

}  // namespace
}  // namespace tw::test
