// Renders each generic dialog over a plain menu at 1280 x 720 and 1024 x 768 into
// shots/dialogs-<name>-<size>.png under the build folder, for a person to look at. The test also
// fails when a frame cannot be drawn.
#include <filesystem>

#include "dialogs/DialogFixture.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw::test {
namespace {

using Utility::MyLocalizationManager;

// Adds nothing to the fixture; it only gives these tests a suite name of their own, by which they
// can be run or filtered out.
class Screenshots : public DialogFixture {};

TEST_F(Screenshots, GenericDialogs) {
  StartMenu();
  // The localizer belongs to the theme as a whole, not to this scene, so it is set before the
  // first dialog opens and taken away again at the end.
  engine::Theme::SetLocalizer(
      [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
  using L = MyLocalizationManager;
  // Holds a function rather than a dialog, because each one is opened only when its turn comes,
  // once per window size. The name becomes part of the picture's file name and has to be unique in
  // the list.
  struct Shot {
    const char* name;
    std::function<BaseGameDialog*()> open;
  };
  std::vector<Shot> shots = {
      {"confirmation",
       [&] {
         return gm().CreateConfirmationDialog(
             std::string(), L::LoadKey("_SIGN_IN_APPLE_ID"),
             L::LoadKey("_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS"), nullptr,
             engine::TextAnchor::UpperCenter);
       }},
      {"confirmation-close",
       [&] {
         return gm().CreateConfirmationDialogWithCloseButton(
             std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_ERROR"),
             L::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS"), nullptr, nullptr);
       }},
      {"yes-no", [&] { return gm().CreateRateUsDialog(nullptr, nullptr, nullptr); }},
      {"two-options",
       [&] {
         // Unlike the other entries, this one names a dialog in the first argument and gives texts
         // for both buttons.
         return gm().CreateYesNoDialog(
             std::string("usedialog2options"), L::LoadKey("_RATE_APP_TITLE"),
             L::LoadKey("_DIALOG_CONTENT_NO_INTERNET"), L::LoadKey("_RATE_APP_CONFIRM"),
             L::LoadKey("_RATE_APP_LEAVE_FEEDBACK"), nullptr, nullptr, true, true, nullptr);
       }},
      {"no-internet", [&] { return gm().CreateNoInternetDialog(nullptr); }},
      {"no-internet-retry",
       [&] { return gm().CreateNoInternetDialog(std::string(), nullptr, nullptr, true); }},
      {"sign-in-required",
       [&] {
         return gm().CreateNoInternetSignInRequiredDialog(nullptr, nullptr, std::nullopt, true);
       }},
      {"loading",
       [&] {
         auto* d = gm().CreateLoadingDialog(std::string(),
                                            L::LoadKey("_DIALOG_CONTENT_NO_INTERNET"), nullptr);
         // The check lets a null dialog travel on to the ASSERT_NE in the loop, which reports the
         // shot's name instead of crashing here.
         if (d) d->SetActiveButton(false);
         return d;
       }},
      {"sign-in-game-server",
       [&] {
         auto* d = gm().CreateLoadingDialog(
             std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_GAME_SERVER"), nullptr);
         if (d) d->SetActiveButton(false);
         return d;
       }},
      {"signed-in",
       [&] {
         return gm().CreateConfirmationDialog(std::string(),
                                              L::LoadKey("_DIALOG_TITLE_SIGN_IN_GAME_SERVER"),
                                              L::LoadKey("_DIALOG_CONTENT_SIGNED_IN_SUCCESS"),
                                              nullptr, engine::TextAnchor::UpperCenter);
       }},
      {"sign-in-error",
       [&] {
         return gm().CreateConfirmationDialog(
             std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_ERROR"),
             L::LoadKey("_DIALOG_CONTENT_SIGN_IN_ERROR_GAME_SERVER"), nullptr,
             engine::TextAnchor::UpperCenter);
       }},
      {"sign-in-prompt",
       [&] {
         return gm().CreateYesNoDialog(std::string(), L::LoadKey("_DIALOG_TITLE_SIGN_IN_REQUIRED"),
                                       L::LoadKey("_DIALOG_CONTENT_SIGN_IN_REQUIRED_ANDROID"),
                                       L::LoadKey("_DIALOG_BUTTON_SIGN_IN"),
                                       L::LoadKey("_DIALOG_BUTTON_CANCEL"), nullptr, nullptr, true,
                                       true, nullptr);
       }},
      {"loading-button",
       [&] {
         // The same kind of dialog as "loading", but with its button left as created, so both
         // looks are drawn.
         return gm().CreateLoadingDialog(std::string(), L::LoadKey("_DIALOG_CONTENT_NO_INTERNET"),
                                         nullptr);
       }},
  };
  // The path is relative, so the pictures land under the directory the test is run from. A folder
  // that already exists is no error.
  std::filesystem::create_directories("shots");
  // One wide and one squarer format, 16:9 and 4:3, show how the layout adapts. With 13 entries
  // this pass writes 26 pictures.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // The canvas takes the size the window really has, which need not be the size asked for. The
    // file name below keeps the requested one.
    SetScreen((*window)->width(), (*window)->height());
    for (const Shot& shot : shots) {
      BaseGameDialog* d = shot.open();
      // A dialog that does not open ends the whole test, while a picture that cannot be saved is
      // only recorded and the loop goes on.
      ASSERT_NE(d, nullptr) << shot.name;
      // Half a second of stepped time lets the dialog finish opening before it is drawn.
      rt.Run(0.5);
      auto& renderer = (*window)->renderer();
      engine::UiRenderer::DrawAll(renderer, rt->scenes());
      renderer.Present();
      std::string path = "shots/dialogs-" + std::string(shot.name) + "-" + std::to_string(w) + "x" +
                         std::to_string(h) + ".png";
      auto saved = engine::SavePng(renderer, path);
      EXPECT_TRUE(saved.ok()) << saved.error();
      scene().CloseAllDialog("");
      // The closed dialog gets time to leave the stack and the screen; otherwise it could still
      // show in the next picture.
      rt.Run(0.6);
    }
  }
  engine::Theme::SetLocalizer(nullptr);
}

// The two-player dialogs in each of their states.
TEST_F(Screenshots, TwoPlayerDialogs) {
  StartMenu();
  // The dialogs below are opened by template name, so their templates have to be registered before
  // the loop.
  RegisterNetplayTemplates();
  engine::Theme::SetLocalizer(
      [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
  // Plain strings are enough here, since all but one entry go through the same OpenDialog call
  // with a template name and its data.
  struct Shot {
    const char* name;
    const char* dialog;
    const char* data;
  };
  // The dialog names are lookup keys and must match the registered templates letter for letter,
  // unusual spelling included. The form of the data depends on the dialog: a single word, a word
  // and a value joined by a colon, or JSON. "notice" is no template but a mark that the loop
  // handles separately.
  const Shot shots[] = {
      {"type-selection", "DialogMutiplayerTypeSelection", ""},
      {"multiplayer-online", "DialogMultiplayer", "ONLINE"},
      {"multiplayer-local", "DialogMultiplayer", "LOCAL"},
      {"join-local", "DiaLogCreateJoinHost", "LocalJoin"},
      {"host-local", "DiaLogCreateJoinHost", "LocalHost:123456"},
      {"host-local-failed", "DiaLogCreateJoinHost", "LocalHost:0"},
      {"host-online", "DiaLogCreateJoinHost", "OnlineHost:K7Q2PM"},
      {"quick-join", "DialogQuickJoinRoom", "OnlineHost:R7KQ"},
      {"howto", "DialogMultiHowTo",
       R"({"title":"_DIALOG_WAITING_MULTI_TITLE_HOWTO","content":"_DIALOG_WAITING_MULTI_ONLINE_CONTAIN_HOWTO"})"},
      {"waiting-code", "DialogWaitingMult",
       R"({"state":"Waiting","room-code":"123456","encode":"True","enabletimeout":"True","timeout":0})"},
      {"waiting-pause", "DialogWaitingMult",
       R"({"state":"Pause","enabletimeout":"True","timeout":45})"},
      {"waiting-interrupt", "DialogWaitingMult", R"({"state":"Interrupt"})"},
      {"waiting-wrongrom", "DialogWaitingMult", R"({"state":"WrongRom"})"},
      {"connection-notice", "notice", "_MESSAGE_CONNECTION_LOST"},
  };
  std::filesystem::create_directories("shots");
  // The waiting dialog words a lost link after the kind of play.
  gm().SetModePlay(GameManager::PlayingMode::Multiplayer_Local);
  // 14 entries in two sizes and three languages make 84 pictures, so each added entry costs six
  // more.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    SetScreen((*window)->width(), (*window)->height());
    for (const Shot& shot : shots) {
      // The language is the innermost loop, so a dialog is opened afresh for each one and the
      // three versions of a state are made one after another.
      for (auto [language, code] : {std::pair{"English", Utility::ELanguage::English},
                                    std::pair{"German", Utility::ELanguage::German},
                                    std::pair{"Russian", Utility::ELanguage::Russian}}) {
        MyLocalizationManager::LoadLanguage(code);
        // Told only after the new table is loaded, so texts that refresh themselves read the new
        // language and not the previous one.
        engine::Theme::NotifyLanguageChanged();
        // Wrapped in a std::string because comparing two const char* would compare addresses, not
        // text. The notice yields no dialog to check, so this branch has no assertion.
        if (std::string(shot.dialog) == "notice") {
          lobby::ShowConnectionNotice(shot.data);
        } else {
          BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(shot.dialog, CustomData{shot.data});
          ASSERT_NE(d, nullptr) << shot.name;
        }
        rt.Run(0.5);
        auto& renderer = (*window)->renderer();
        engine::UiRenderer::DrawAll(renderer, rt->scenes());
        renderer.Present();
        // The language is part of the name, as in shots/twoplayers-join-local-German-1280x720.png;
        // without it the three versions would overwrite one another.
        std::string path = "shots/twoplayers-" + std::string(shot.name) + "-" + language + "-" +
                           std::to_string(w) + "x" + std::to_string(h) + ".png";
        auto saved = engine::SavePng(renderer, path);
        EXPECT_TRUE(saved.ok()) << saved.error();
        scene().CloseAllDialog("");
        rt.Run(0.6);
      }
    }
  }
  // The loop ends in Russian with the local two-player mode set. Mode, language and localizer are
  // all put back, as the last two are reached through static calls and outlast this test's scene.
  gm().SetModePlay(GameManager::PlayingMode::None);
  MyLocalizationManager::LoadLanguage(Utility::ELanguage::English);
  engine::Theme::SetLocalizer(nullptr);
}

}  // namespace
}  // namespace tw::test
