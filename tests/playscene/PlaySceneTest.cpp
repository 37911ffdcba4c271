/*
 * Drives the loaded scene "Game" through taps, keys and direct calls, and checks the outcome in
 * the dialog stack, the console's state, the stored settings and the on-screen pad. Screen size,
 * settings, cartridge name and state files are put in place before Play(), because loading the
 * scene is what takes them up. After that the dialogs advance only as the stepped clock is run, so
 * the waits between an action and its check are part of the test. Tests that call Play() in a loop
 * get to "MainMenu" before the next call, so that "Game" is built afresh for the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "emulation/CooldownCircle.h"
#include "emulation/DialogPause.h"
#include "emulation/DialogSaveLoad.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/WebviewManager.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/ScrollRect.h"
#include "frame/NetworkManager.h"
#include "input/ControlLayoutManager.h"
#include "input/ControlNavigationHandler.h"
#include "input/TouchControls.h"
#include "playscene/PlaySceneFixture.h"

namespace {

using tw::ConsoleState;
namespace Prefs = tw::Prefs;
using tw::engine::Key;
using tw::engine::Vec2;

// Writes straight to the device's settings store. The result is dropped on purpose: a write that
// failed shows up as a wrong value in the expectations that follow.
void SetFloat(std::string_view key, float value) {
  (void)Utility::MyDevice::Get()->settings->SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
  (void)Utility::MyDevice::Get()->settings->SetString(key, value);
}

class PlaySceneTest : public tw::test::PlayScene {
 protected:
  // Find() looks only at buttons active in the hierarchy, so a button that exists but is hidden
  // counts as not shown.
  [[nodiscard]] bool PauseButtonShown() { return Find("PauseButton") != nullptr; }
  // A yes/no or message dialog's texts include the translation of `key`.
  [[nodiscard]] bool TopSays(std::string_view key) {
    // An empty stack gives null here. The answer is then false, so a dialog that never opened
    // fails the expectation instead of crashing the test.
    auto* top = Top();
    if (!top) return false;
    auto texts = Texts(top->object());
    // The whole text of a label has to equal the translation; a message that merely contains it
    // does not match.
    return std::find(texts.begin(), texts.end(), Say(key)) != texts.end();
  }
};

TEST_F(PlaySceneTest, PauseMenuOpensFromTheButtonTheBackKeyAndTheBackgroundAndResumes) {
  enum class Opener { Button, BackKey, Background };
  Play();
  // All three openers run in one scene, so each pass also proves that the one before it left the
  // game playing and the button back in place.
  for (Opener opener : {Opener::Button, Opener::BackKey, Opener::Background}) {
    SCOPED_TRACE(static_cast<int>(opener));
    ASSERT_EQ(driver().State(), ConsoleState::Playing);
    ASSERT_TRUE(PauseButtonShown());
    if (opener == Opener::Button) {
      Tap("PauseButton");
    } else if (opener == Opener::BackKey) {
      PressKey(Key::Escape);
      rt.Run(0.5);
    } else {
      // Leaving and returning happen with no frame between them. The menu still has to be there
      // half a second later, so coming back to the foreground must not resume the game by itself.
      rt->NotifyApplicationPause(true);
      rt->NotifyApplicationPause(false);
      rt.Run(0.5);
    }
    EXPECT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
    EXPECT_TRUE(driver().IsPauseGame());
    EXPECT_FALSE(PauseButtonShown());
    // Resume: the button in the menu, then the back key.
    if (opener == Opener::BackKey) {
      // The same key that opened the menu closes it here, while the other two openers go through
      // the Resume button, so both ways out are covered.
      PressKey(Key::Escape);
      rt.Run(0.5);
    } else {
      Tap("Resume");
    }
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(driver().State(), ConsoleState::Playing);
    EXPECT_TRUE(PauseButtonShown());
    rt.Run(0.3);  // the back key's lock runs out
  }
}

TEST_F(PlaySceneTest, PauseButtonHidesOnlyOnceThePauseMenuHasOpened) {
  Play();
  // No template has this name, so the tap runs the whole opening path and ends without a dialog.
  // Hiding the button or pausing before the dialog exists would leave the player in a stopped game
  // with no menu to resume from.
  play().templateDialogPause = "NoSuchDialog";
  Tap("PauseButton");
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(PauseButtonShown());
  EXPECT_FALSE(driver().IsPauseGame());
}

TEST_F(PlaySceneTest, RewindIsLockedFor30SecondsOfPlayThenAsksPlaysBackAndResumes) {
  // Before consent the rewind's reports wait in the analytics manager, where they can be read.
  auto& analytics =
      rt->scenes().persistentScene().CreateRoot("Analytics").Add<tw::AnalyticsManager>();
  // Reduces the held reports to short strings in the order they were made: a rewind report becomes
  // its status, an ad view becomes type@location, such as interstitial@rewind. Other reports are
  // skipped, so they cannot upset the exact comparisons below.
  auto rewindReports = [&] {
    std::vector<std::string> out;
    for (const auto& [name, values] : analytics.heldAttribution())
      if (name == "rewind")
        out.push_back(values.at("rewind_status"));
      else if (name == "sd_content_view_end")
        out.push_back(values.at("af_ad_type") + "@" + values.at("adLocation"));
    return out;
  };
  Play();
  tw::DialogRewind& control = rewind();
  auto* button = Find("RewindButton")->Get<tw::engine::Button>();
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(control.m_TextCooldown->object().activeSelf());
  // The label is minutes and seconds with two digits each, and fractions are cut, not rounded:
  // 95.5 gives 1 minute and 35 seconds, and 9.9 gives 09 rather than 10.
  EXPECT_EQ(tw::DialogRewind::CooldownLabel(30.f), "00:30s");
  EXPECT_EQ(tw::DialogRewind::CooldownLabel(95.5f), "01:35s");
  EXPECT_EQ(tw::DialogRewind::CooldownLabel(9.9f), "00:09s");

  // Time in the pause menu does not count, and the circle is hidden meanwhile.
  Tap("PauseButton");
  // Read once the menu is open, so the play time before the pause is already taken off and the ten
  // seconds that follow must change nothing.
  float left = control.m_TimeCooldown;
  rt.Run(10);
  EXPECT_FLOAT_EQ(control.m_TimeCooldown, left);
  // A pause switches off only the circle's renderer, whereas the end of the cooldown deactivates
  // its whole object. That is why this check and the later one read different flags.
  EXPECT_FALSE(control.m_CooldownObject->rendererEnabled());
  Tap("Resume");
  EXPECT_TRUE(control.m_CooldownObject->rendererEnabled());
  // Resume's tap has already run about 0.5 s, so with 28 s left this run of 26.5 s brings play to
  // 27 s at most, give or take a frame or two, and the button must still be locked. The next 1.5 s
  // make the two runs add up to the full 28 s without counting the tap.
  rt.Run(left - 1.5);
  EXPECT_FALSE(button->interactable());
  rt.Run(1.5);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(control.m_TextCooldown->text(), "time\nrewind");
  EXPECT_FALSE(control.m_CooldownObject->object().activeSelf());

  // Declining resumes and leaves the control ready: a second tap asks again.
  Tap("RewindButton");
  EXPECT_EQ(Stack(), std::vector<std::string>{"Dialog2Buttons"});
  EXPECT_TRUE(driver().IsPauseGame());
  Tap("Negative");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(driver().State(), ConsoleState::Playing);
  EXPECT_EQ(rewindReports(), std::vector<std::string>{"af_rewind_freemium_ad_view_rejected"});
  rt.Run(0.5);
  Tap("RewindButton");
  ASSERT_EQ(Stack(), std::vector<std::string>{"Dialog2Buttons"});
  // No settling time, so the reports and the restarted cooldown are read right after the release.
  Tap("Positive", 0);
  EXPECT_EQ(rewindReports(), (std::vector<std::string>{"af_rewind_freemium_ad_view_rejected",
                                                       "af_rewind_premium_ad_view_accepted",
                                                       "interstitial@rewind"}));
  EXPECT_EQ(Prefs::GetInt("key_rewindCount"), 1);
  // The cooldown starts again at its maximum, and at most one frame of 1/60 s may have been taken
  // off it by now; the extra 1e-4 covers float rounding.
  EXPECT_NEAR(control.m_TimeCooldown, control.m_TimeCooldownMax, 1.0 / 60 + 1e-4);
  // Little has been played, so the playback may be short enough to have ended already; either
  // state is accepted.
  EXPECT_TRUE(driver().isPlayingRewindVideo() || driver().State() == ConsoleState::Playing);
  // The limit keeps a playback that never ends from hanging the test: the loop gives up after 3000
  // frames and the next line fails.
  for (int i = 0; i < 3000 && driver().isPlayingRewindVideo(); ++i) rt.Frame();
  EXPECT_FALSE(driver().isPlayingRewindVideo());
  EXPECT_EQ(driver().State(), ConsoleState::Playing);
  EXPECT_FALSE(button->interactable());
}

TEST_F(PlaySceneTest, FirstRunHintsChainAndStoreTheirSteps) {
  Play(/*hints=*/true);
  tw::TutorialFlow& flow = *tw::TutorialFlow::instance();
  // The step numbers are not the order of the hints: 3 is stored as soon as the scene is up, then
  // the pause hint stores 1, the rewind hint 0 and the options hint 2.
  EXPECT_EQ(Prefs::GetInt("TUTORIAL_STEP_3"), 1);
  ASSERT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::PAUSEBUTTON);
  EXPECT_EQ(flow.txtDisplay->text(), Say("_TUTORIAL_STATE_PAUSEBUTTON"));
  EXPECT_TRUE(flow.txtDisplay->object().activeInHierarchy());
  EXPECT_TRUE(flow.imgBackground->activeInHierarchy());
  EXPECT_TRUE(driver().IsPauseGame());
  EXPECT_FALSE(tw::TouchControls::Enabled());
  // The pause menu stays shut during a hint, and a tap in the first two seconds does nothing.
  play().OnSettingButtonClicked();
  EXPECT_TRUE(Stack().empty());
  Tap("Overlay");
  EXPECT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::PAUSEBUTTON);
  // Play() ran 1.1 s and the ignored tap 0.5 s, so the next tap comes about 2.8 s after the load,
  // past the time in which taps are ignored.
  rt.Run(1.2);
  Tap("Overlay");
  EXPECT_EQ(Prefs::GetInt("TUTORIAL_STEP_1"), 1);
  ASSERT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::REWINDBUTTON);
  EXPECT_EQ(flow.txtDisplay->text(), Say("_TUTORIAL_STATE_REWINDBUTTON"));
  rt.Run(1.1);
  Tap("Overlay");
  EXPECT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::NONE);
  EXPECT_EQ(Prefs::GetInt("TUTORIAL_STEP_0"), 1);
  EXPECT_FALSE(flow.imgBackground->activeInHierarchy());
  EXPECT_FALSE(flow.txtDisplay->object().activeInHierarchy());
  // Play and the pad come back.
  EXPECT_EQ(driver().State(), ConsoleState::Playing);
  EXPECT_TRUE(tw::TouchControls::Enabled());
  auto& layout = *rt->scenes().FindObjectOfType<tw::ControlLayoutManager>();
  EXPECT_TRUE(layout.btnA->isActiveAndEnabled());

  // The pause menu's first opening shows the options hint.
  Tap("PauseButton");
  ASSERT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::OPTIONBUTTON);
  rt.Run(1.1);
  // The hint keeps clear of the button it points at, which sits where the hint usually shows.
  for (int pass = 0; pass < 2; ++pass) {
    // Layout fills in the world rectangles and the frame lets the hint react to them, so the two
    // alternate until the position has settled. The layout after the loop brings the rectangles up
    // to date for the comparison.
    tw::engine::UiLayout::Run(rt->scenes(), screen);
    rt.Frame();
  }
  tw::engine::UiLayout::Run(rt->scenes(), screen);
  tw::engine::Object* options = rt->scenes().FindObject("Options");
  ASSERT_NE(options, nullptr);
  const auto overlap =
      flow.txtDisplay->object().parent()->rect().world.Intersect(options->rect().world);
  // The rectangles are apart as soon as the intersection has no extent along one axis, so either
  // side being zero or negative is enough.
  EXPECT_TRUE(overlap.w <= 0 || overlap.h <= 0) << overlap.w << " x " << overlap.h;
  Tap("Overlay");
  EXPECT_EQ(Prefs::GetInt("TUTORIAL_STEP_2"), 1);
  EXPECT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::NONE);
}

TEST_F(PlaySceneTest, SeenHintsSwitchTheTutorialOffAndCallBackAtOnce) {
  Play();
  tw::TutorialFlow& flow = *tw::TutorialFlow::instance();
  EXPECT_FALSE(flow.object().activeSelf());
  bool called = false;
  // With its object switched off the tutorial gets no chance to finish a hint later, so the
  // callback has to run inside this call; whatever waits on it would otherwise never go on.
  flow.PlayAction(tw::TUTORIALACTION::PAUSEBUTTON, &play().object(), [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(flow.CurTurorial(), tw::TUTORIALACTION::NONE);
}

TEST_F(PlaySceneTest, OnScreenPadFollowsItsSettingsKeys) {
  using tw::engine::TouchAnchor;
  // Offsets are kept as fractions of the screen and turned into pixels: the stored 0.25 and 0.5 on
  // 1280 x 720 give 320 and 360. Side "L" moves the anchor to the left edge, and scale 2 doubles
  // the size from 0.14 to 0.28. The stored case has to stay last, since its settings would carry
  // over into a case after it.
  struct Case {
    const char* name;
    Vec2 screen;
    std::function<void()> set;
    Vec2 aOffset;  // of button A, in pixels
    TouchAnchor aAnchor;
    bool sixButtons, arcade;
    float alpha, aSize;
  } cases[] = {
      {"defaults 16:9",
       {1280, 720},
       [] {},
       {-0.2399125f * 1280, 0.1003906f * 720},
       TouchAnchor::BottomRight,
       false,
       false,
       1,
       0.14f},
      {"defaults 4:3",
       {1024, 768},
       [] {},
       {-0.3194363f * 1024, 0.1002930f * 768},
       TouchAnchor::BottomRight,
       false,
       false,
       1,
       0.14f},
      {"stored",
       {1280, 720},
       [] {
         Prefs::SetInt("KEY_BUTTON_LAYOUT", 6);
         Prefs::SetInt("KEY_CONTROLLER_STYLE", 1);
         SetFloat("KEY_CONTROLLER_OPACITY", 0.5f);
         SetFloat("btn_a_offset_x", 0.25f);
         SetFloat("btn_a_offset_y", 0.5f);
         SetString("btn_a_side", "L");
         SetFloat("btn_a_scale", 2);
       },
       {0.25f * 1280, 0.5f * 720},
       TouchAnchor::BottomLeft,
       true,
       true,
       0.5f,
       0.28f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    c.set();
    Play();
    auto& layout = *rt->scenes().FindObjectOfType<tw::ControlLayoutManager>();
    EXPECT_NEAR(layout.btnA->offset.x, c.aOffset.x, 0.01f);
    EXPECT_NEAR(layout.btnA->offset.y, c.aOffset.y, 0.01f);
    EXPECT_EQ(layout.btnA->anchor, c.aAnchor);
    EXPECT_FLOAT_EQ(layout.btnA->image.size, c.aSize);
    // Opacity becomes an 8-bit alpha, rounded to nearest: 0.5 * 255 = 127.5 gives 128, where plain
    // truncation would give 127.
    EXPECT_EQ(layout.btnA->image.idleColor.a, static_cast<uint8_t>(std::lround(c.alpha * 255)));
    EXPECT_EQ(layout.dPad->anchor, TouchAnchor::BottomLeft);
    // Three buttons park X, Y and Z beyond the right edge.
    EXPECT_EQ(layout.btnX->offsetUnit == tw::engine::TouchUnit::Percent, !c.sixButtons);
    EXPECT_EQ(layout.dPad->snap, c.arcade ? tw::engine::TouchStick::Snap::None
                                          : tw::engine::TouchStick::Snap::EightWay);
    EXPECT_FALSE(layout.btnC1->isActiveAndEnabled());
    // Leaves "Game" so that the next pass builds a new pad from the new screen size and settings.
    ASSERT_TRUE(rt->scenes().LoadScene("MainMenu"));
    rt.Frame();
  }
}

TEST_F(PlaySceneTest, MenusTakeTheirDefaultButtonFromTheNavigationTable) {
  Play();
  auto* events = tw::engine::EventSystem::current();
  Tap("PauseButton");
  ASSERT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
  ASSERT_NE(events->firstSelected(), nullptr);
  EXPECT_EQ(events->firstSelected()->name(), "Resume");  // "DialogPause": 0
  Tap("MainMenu");
  ASSERT_EQ(Stack().back(), "Dialog2Buttons");
  // "Dialog2Buttons": 1, the second active button depth first.
  auto* navigation = tw::ControlNavigationHandler::Instance();
  navigation->SetNewStateName(&Top()->object());
  std::vector<tw::engine::Button*> buttons;
  Top()->object().GetAllInChildren(buttons);
  // The table's number counts active buttons only, so the inactive ones are dropped before
  // indexing.
  std::erase_if(buttons, [](auto* b) { return !b->isActiveAndEnabled(); });
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_EQ(events->firstSelected(), &buttons[1]->object());

  // "Game": -1 clears the selection.
  navigation->SetNewStateName(&play().object());
  EXPECT_EQ(events->firstSelected(), nullptr);
}

TEST_F(PlaySceneTest, AScrollListOfOneButtonDoesNotScroll) {
  Play();
  // A list 100 units high showing rows of a content 400 high.
  auto& list = play().object().AddChild("List");
  list.rect().anchorMin = list.rect().anchorMax = {0.5f, 0.5f};
  list.rect().sizeDelta = {200, 100};
  auto& scroll = list.Add<tw::engine::ScrollRect>();
  auto& viewport = list.AddChild("Viewport");
  viewport.rect().Fill();
  auto& content = viewport.AddChild("Content");
  content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0.5f, 1};
  content.rect().sizeDelta = {200, 400};
  scroll.viewport = &viewport;
  scroll.content = &content;
  auto& only = content.AddChild("Only");
  only.Add<tw::engine::Button>();
  // The scroll position is a share of content height minus viewport height, here 400 - 100 = 300
  // units, so the sizes must be laid out before it is set.
  tw::engine::UiLayout::Run(rt->scenes(), screen);
  // A quarter of the way lies 75 units from one end and 225 from the other, so a scroll in either
  // direction would show.
  scroll.SetVerticalNormalizedPosition(0.25f);
  auto* navigation = tw::ControlNavigationHandler::Instance();
  navigation->CheckAndScrollFocus(only);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(PlaySceneTest, ACartridgeThatCannotPlayShowsAMessageLeadingToTheMainMenu) {
  // Laid over the packaged assets, this name can be read but holds no valid cartridge, while R_XX
  // has no overlaid file. The two cases thus separate a missing cartridge from a refused one.
  overlaid->files["ROMs/R_BAD"] = "not a cartridge";
  struct Case {
    const char* rom;
    const char* message;
  } cases[] = {{"ROMs/R_XX", "_PLAY_CARTRIDGE_MISSING"}, {"ROMs/R_BAD", "_PLAY_CARTRIDGE_REFUSED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    tw::GameConfigs::selectedRomName = c.rom;
    Play();
    ASSERT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
    EXPECT_TRUE(TopSays(c.message));
    EXPECT_TRUE(TopSays("_MAIN_MENU"));
    Tap("OK");
    rt.Run(2);
    EXPECT_EQ(SceneName(), "MainMenu");
  }
  tw::GameConfigs::selectedRomName = "ROMs/R_EN";
}

TEST_F(PlaySceneTest, ARefusedStateFileShowsAMessageAndStaysUntouched) {
  tw::GameSave& store = *tw::GameSave::Instance();
  tw::test::WriteText(store.GetSlotPath(0), "damaged state");
  // Naming the slot as the current file makes Play() try to load the damaged state. The refusal
  // must cost the player neither the session, which goes on in "Game", nor the file, which is
  // compared again at the end.
  store.mCurFilePath = store.GetSlotPath(0);
  Play();
  ASSERT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
  EXPECT_TRUE(TopSays("_PLAY_STATE_REFUSED"));
  Tap("OK");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_EQ(driver().State(), ConsoleState::Playing);
  EXPECT_EQ(tw::test::ReadText(store.GetSlotPath(0)), "damaged state");
}

TEST_F(PlaySceneTest, SaveAndLeaveThatFailsShowsTheErrorAndStaysInThePausedGame) {
  // The resume slot cannot be written: a folder is in its way.
  std::filesystem::create_directories(tw::GameSave::Instance()->GetSlotPath(-1));
  device.fake.reachability->reachable = false;
  Play();
  Tap("PauseButton");
  Tap("MainMenu");
  ASSERT_EQ(Stack().back(), "Dialog2Buttons");
  Tap("Positive");  // save, then leave
  // Offline, the save goes to the resume slot once the player agrees.
  ASSERT_EQ(Stack().back(), "DialogSaveLoad");
  Tap("Slot0");
  ASSERT_EQ(Stack().back(), "Dialog2Buttons");
  Tap("Positive");
  rt.Run(0.5);
  EXPECT_TRUE(TopSays("_DIALOG_CONTENT_SAVE_ERROR"));
  // The same two seconds are enough for the cartridge test to reach the main menu, so a leave that
  // was still pending after the failed save would have happened by now.
  rt.Run(2);
  EXPECT_EQ(SceneName(), "Game");
}

TEST_F(PlaySceneTest, GivingUpOnTheSyncEndsItAndOpensASaveDialogThatReportsToNobody) {
  Play();
  Tap("PauseButton");
  auto* menu = dynamic_cast<tw::DialogPause*>(Top());
  ASSERT_NE(menu, nullptr);
  tw::AccountManager& account = *tw::AccountManager::instance();
  // Marks one save as downloading, which is enough to make the account count as syncing without
  // any network. Opening the save dialog has to clear this, or the sync would still be counted as
  // running behind it.
  account.mIsDownloadingSaves[0] = true;
  menu->_ShowDialogSave({});
  rt.Run(0.5);
  EXPECT_FALSE(account.IsSaveSyncing());
  ASSERT_EQ(Stack().back(), "DialogSaveLoad");
  auto* dialog = dynamic_cast<tw::DialogSaveLoad*>(Top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->CanBeClosedIndirectly());
  // The empty argument passed above means nobody waits for the result, so the dialog must hold no
  // callback.
  EXPECT_FALSE(dialog->onSaveCompleted);
}

TEST_F(PlaySceneTest, ThePauseMenuCompactsItsGridOnScreensBelow700Pixels) {
  // The limit is strict: at 700 the grid keeps its full size, and at 699 it shrinks to 0.8 and
  // moves down by 25.
  struct Case {
    int height;
    bool compact;
  } cases[] = {{700, false}, {699, true}};
  // Filled by the 700 case and compared against by the 699 case, so the order of the cases
  // matters.
  float gridY = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    SetScreen(1280, c.height);
    Play();
    Tap("PauseButton");
    auto* menu = dynamic_cast<tw::DialogPause*>(Top());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->m_Buttons);
    const auto& grid = menu->m_Buttons->rect();
    EXPECT_EQ(menu->compacted(), c.compact);
    EXPECT_FLOAT_EQ(grid.localScale.x, c.compact ? 0.8f : 1.f);
    if (!c.compact)
      gridY = grid.anchoredPosition.y;
    else
      EXPECT_FLOAT_EQ(grid.anchoredPosition.y, gridY - 25);
    ASSERT_TRUE(rt->scenes().LoadScene("MainMenu"));
    rt.Frame();
  }
}

TEST_F(PlaySceneTest, AConfirmedSaveClosesTheSaveDialogAndLeavesThePauseMenu) {
  Play();
  Tap("PauseButton");
  for (const char* result : {"True", "False"}) {
    SCOPED_TRACE(result);
    play().SaveAndCloseWhenCompleted();
    rt.Run(0.5);
    ASSERT_EQ(Stack(), (std::vector<std::string>{"DialogPause", "DialogSaveLoad"}));
    // The result is handed in directly as the text "True" or "False", with no real save behind it.
    // In both cases the notice takes the save dialog's place, and the pause menu below stays on
    // the stack.
    play().onSaveCompleted(result);
    rt.Run(0.5);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"DialogPause", "DialogConfirmation"}));
    EXPECT_TRUE(TopSays(std::string_view(result) == "True" ? "_SAVE_COMPLETE"
                                                           : "_DIALOG_CONTENT_SAVE_ERROR"));
    Tap("OK");
    EXPECT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
  }
}

TEST_F(PlaySceneTest, FeedbackOpensTheContactPageOnlineAndTheNoInternetNoticeOffline) {
  auto& web = rt->scenes().persistentScene().CreateRoot("Webview").Add<tw::WebviewManager>();
  Play();
  Tap("PauseButton");
  auto* menu = dynamic_cast<tw::DialogPause*>(Top());
  ASSERT_NE(menu, nullptr);
  device.fake.reachability->reachable = true;
  play().OpenFeedbackDialog({});
  EXPECT_TRUE(web.isShown());
  // Ads are held back while the page is open and allowed again once it closes, so the menu has to
  // follow the web view's state and not just the click.
  EXPECT_FALSE(menu->AllowShowAds());
  web.CloseWebView();
  EXPECT_TRUE(menu->AllowShowAds());

  device.fake.reachability->reachable = false;
  play().OpenFeedbackDialog({});
  rt.Run(0.5);
  EXPECT_FALSE(web.isShown());
  // Only the count and the fact that something lies above the pause menu are checked, so the
  // notice's template may change without breaking this.
  EXPECT_EQ(Stack().size(), 2u);
  EXPECT_NE(Stack().back(), "DialogPause");
}

TEST_F(PlaySceneTest, ShareOfflineOffersATryAgainThatSharesOnceOnline) {
  rt->scenes().persistentScene().CreateRoot("Network").Add<tw::NetworkManager>();
  Play();
  Tap("PauseButton");
  auto* menu = dynamic_cast<tw::DialogPause*>(Top());
  ASSERT_NE(menu, nullptr);
  int shared = 0;
  // Counts the shares that really go out: the offline tap must leave it at 0, and the retry must
  // raise it to exactly 1.
  menu->onShareButtonClicked.Add([&shared](tw::engine::Object&) { ++shared; });
  device.fake.reachability->reachable = false;
  Tap("Share");
  EXPECT_EQ(shared, 0);
  ASSERT_EQ(Stack().size(), 2u);
  // The connection has to be back before the tap on Positive, because the retry checks it again.
  device.fake.reachability->reachable = true;
  Tap("Positive");
  EXPECT_EQ(shared, 1);
}

}  // namespace
