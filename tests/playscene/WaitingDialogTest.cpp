// Two-player play in the play scene: the waiting dialog's states as the local link and the
// online session drive them, the notices that come too early, the quit and retry paths.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "PlaySceneFixture.h"
#include "emulation/CoreLibrary.h"
#include "emulation/DialogPause.h"
#include "emulation/JorvaneApi.h"
#include "emulation/SilentLinkHost.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRenderer.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/DialogWaitingMult.h"

namespace tw::test {
namespace {

using Mode = GameManager::PlayingMode;
using State = DialogWaitingMult::DIALOGWAITINSTATE;
using msg_system::MachineStatusCode;

class Waiting : public PlayScene {
 protected:
  void SetMode(Mode mode) { GameManager::instance()->SetModePlay(mode); }
  DialogWaitingMult* Dialog() { return play().dialogWaitingMult.get(); }
  std::string Message() {
    auto* d = Dialog();
    if (!d || !d->titleText) return {};
    auto texts = Texts(*d->titleText);
    return texts.empty() ? "" : texts[0];
  }
  bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(Waiting, TheLocalLinksNoticesSwitchOneDialogAndItsEndResumesPlay) {
  SetMode(Mode::Multiplayer_Local);
  Play();
  std::vector<std::string> quits;
  play().ShowWaitingDialogWithCode(
      "123456", [&](const std::string& d) { quits.push_back(d); }, true, true, 0);
  rt.Run(0.5);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::WAITING);
  EXPECT_NE(Message().find("2n9c"), std::string::npos) << Message();
  EXPECT_NE(Message().find("(-60s)"), std::string::npos) << Message();
  EXPECT_FALSE(Shown(Dialog()->btnInvite));  // local play has no invite
  EXPECT_TRUE(driver().IsPauseGame());
  device.fake.clock->Advance(1.0);  // the countdown reads the device's wall clock
  rt.Run(0.1);
  EXPECT_NE(Message().find("(-59s)"), std::string::npos) << Message();

  // The back key never closes it.
  PressKey(engine::Key::Escape);
  rt.Run(0.5);
  EXPECT_EQ(Stack().size(), 1u);

  // A lost link switches the same dialog, with the default retry, and stops the countdown.
  play().ShowWaitingDialogWithRetry("", nullptr, nullptr);
  EXPECT_EQ(Stack().size(), 1u);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::INTERRUPT);
  EXPECT_FALSE(Dialog()->enableTimeOut);
  rt.Run(0.5);
  EXPECT_TRUE(Shown(Dialog()->btnRetry));
  EXPECT_NE(Message().find(Say("_DIALOG_WAITING_MULTI_CONTENT_DISCONNECT")), std::string::npos);

  play().CloseWaitingDialog("");
  rt.Run(0.6);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(driver().IsPauseGame());
  EXPECT_TRUE(play().touchControlsEnabled);
  EXPECT_TRUE(quits.empty());
}

// The core's own notices, from its link thread, reach the play scene as the app builds it. A
// guest whose host does not answer gets the lost-link dialog; its Retry dials again, and its
// quit leads to the main menu. The host's port is held bound but not listening until the retry,
// so the first attempts are refused on loopback.
TEST_F(Waiting, TheLinksLostNoticeReachesTheSceneAndRetryDialsAgain) {
  auto library = CoreLibrary::Shared();
  ASSERT_TRUE(library) << library.error();
  const JorvaneApi& link = (*library)->api();
  SilentLinkHost host;
  ASSERT_NE(host.port(), 0u);
  ASSERT_TRUE(link.CreateClientJorvane(SilentLinkHost::address(), host.port()));
  link.SetEmulatorForMultiPlayerJorvane();
  SetMode(Mode::Multiplayer_Local);
  Play();
  for (int i = 0; i < 80 && !Dialog(); ++i) RunFor(0.1);  // the guest tries for four seconds
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::INTERRUPT);
  EXPECT_TRUE(driver().IsPauseGame());

  // The dialog grows in before its Retry takes a tap.
  rt.Run(0.6);
  ASSERT_TRUE(Shown(Dialog()->btnRetry));
  ASSERT_TRUE(host.Listen());
  Tap("Retry");
  EXPECT_TRUE(host.Dialled(3000)) << "the retry did not dial the host again";
  Tap("Done");
  rt.Run(2);
  EXPECT_EQ(SceneName(), "MainMenu");
  link.DestroyedClientServerJorvane();
}

TEST_F(Waiting, APauseMenuGivesWayAndTheCountdownQuitsOnce) {
  SetMode(Mode::Multiplayer_Local);
  Play();
  play().OnSettingButtonClicked();
  rt.Run(0.5);
  ASSERT_TRUE(play().pauseMenuOpen());
  int quits = 0;
  play().ShowWaitingDialog(
      "", [&](const std::string&) { ++quits; }, true, 2);
  rt.Run(0.5);
  EXPECT_FALSE(play().pauseMenuOpen());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"DialogWaitingMult"}));
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::PAUSE);
  EXPECT_TRUE(driver().IsPauseGame());  // paused by the waiting dialog now
  device.fake.clock->Advance(2.5);
  rt.Run(0.5);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(Waiting, ANoticeBeforeTheSceneCanOpenDialogsIsKeptAndCancelledByItsEnd) {
  SetMode(Mode::Multiplayer_Local);
  SkipHints();
  ASSERT_TRUE(rt->scenes().LoadScene("Game"));
  play().ShowWaitingDialogWithRetry("", nullptr, nullptr);
  EXPECT_TRUE(play().HasPendingNotice());
  rt.Run(1.5);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::INTERRUPT);
  play().CloseWaitingDialog("");
  rt.Run(0.6);

  // A wait that ends before it could show never shows.
  rt->scenes().LoadScene("MainMenu");
  rt.Run(0.2);
  ASSERT_TRUE(rt->scenes().LoadScene("Game"));
  play().ShowWaitingDialog("", nullptr, false, 0);
  play().CloseWaitingDialog("");
  rt.Run(1.5);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(play().HasPendingNotice());
}

TEST_F(Waiting, RetryIsLockedForTwoSecondsAndARoomCodeCannotCarryMarkup) {
  SetMode(Mode::Multiplayer_Online);
  Play();
  play().ShowWaitingDialogWithCode("<b>X{0}</b>", nullptr, false, true, 30);
  rt.Run(0.5);
  EXPECT_EQ(Message().find("<b>"), std::string::npos) << Message();
  EXPECT_NE(Message().find("bX0b"), std::string::npos) << Message();
  EXPECT_TRUE(Shown(Dialog()->btnInvite));  // online: the invite

  int retries = 0;
  play().ShowWaitingDialogWithRetry("", nullptr, nullptr);
  Dialog()->OnRetryClickCB = [&](const std::string&) { ++retries; };
  rt.Run(0.5);
  Tap("Retry", 0.2);
  Tap("Retry", 0.2);
  EXPECT_EQ(retries, 1);
  rt.Run(2.0);
  Tap("Retry", 0.2);
  EXPECT_EQ(retries, 2);
}

class Online : public Waiting {
 protected:
  Online() {
    manager = &rt->scenes().persistentScene().CreateRoot("Multiplayer").Add<MultiplayerManager>();
    SetMode(Mode::Multiplayer_Online);
  }
  static msg_system::PlayerInfo Player(const std::string& id) {
    msg_system::PlayerInfo p;
    p.playerId = id;
    return p;
  }
  static msg_system::MachineStatus Status(MachineStatusCode code, const std::string& owner) {
    return {code, owner, {}};
  }
  // Into play after a login that grants `waitingSeconds`, with the relay's machine ready.
  void PlayLoggedIn(int32_t waitingSeconds) {
    msg_system::LoginResponse login;
    login.result = true;
    login.wattingSeconds = waitingSeconds;
    manager->onLoginSuccess(login);
    Play();
    manager->onStatusChange(Status(MachineStatusCode::STATE_READY, ""));
    rt.Run(0.6);
  }
  MultiplayerManager* manager = nullptr;
};

TEST_F(Online, RegisteringFindsTheLostSessionAndTheRetryShowsOnce) {
  Play();
  // Nothing is connected in this test: the handler shows the retry as it registers.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::INTERRUPT);
  manager->fire(MultiEvent::CONNECTION_LOST);
  manager->fire(MultiEvent::CONNECTION_LOST);
  rt.Run(0.5);
  EXPECT_EQ(Stack().size(), 1u);
  EXPECT_EQ(play().cindralMultiEventHandle->currentState(),
            CindralMultiEventHandle::StateEvent::RETRY_FROM_DISCONECT_MENU);
}

TEST_F(Online, PausesResumesAndTheServersTextsReachTheRightScreens) {
  Play();
  // The relay's machine is ready: the retry shown at the start goes.
  manager->onStatusChange(Status(MachineStatusCode::STATE_READY, ""));
  rt.Run(0.6);
  ASSERT_TRUE(Stack().empty());
  auto& handle = *play().cindralMultiEventHandle;

  // Paused by the other player: the waiting dialog, once, also for a resume still paused.
  manager->onCloudPause(msg_system::PauseStatusCode::STATUS_MAINMENU, Player("other"),
                        Status(MachineStatusCode::STATE_PAUSEED, "other"));
  rt.Run(0.5);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::PAUSE);
  manager->onCloudResume(Player("me"), Status(MachineStatusCode::STATE_PAUSEED, "other"));
  rt.Run(0.5);
  EXPECT_EQ(Stack().size(), 1u);

  // Running again: the dialog goes.
  manager->onCloudResume(Player("other"), Status(MachineStatusCode::STATE_RUNNING, "other"));
  rt.Run(0.6);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(handle.currentState(), CindralMultiEventHandle::StateEvent::PLAYING);

  // Paused by this player (its player id is empty here, as is the owner's): the pause menu; a
  // resume while running closes that menu too.
  manager->onCloudPause(msg_system::PauseStatusCode::STATUS_INTERRUPT, Player(""),
                        Status(MachineStatusCode::STATE_PAUSEED, ""));
  rt.Run(0.5);
  EXPECT_TRUE(play().pauseMenuOpen());
  manager->onCloudResume(Player(""), Status(MachineStatusCode::STATE_RUNNING, ""));
  rt.Run(0.6);
  EXPECT_FALSE(play().pauseMenuOpen());
  EXPECT_FALSE(driver().IsPauseGame());

  // The other player left: the room code, with its invite.
  manager->onPlayerLeave(Player("other"),
                         Status(MachineStatusCode::STATE_WAITTING_PLAYER, "other"));
  rt.Run(0.5);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->CurrentStateDialog(), State::WAITING);

  // A refused login: the cause as plain text, or the fixed text without one.
  manager->fire(MultiEvent::LOGIN_FAILED, std::string("<size=90>{0}"));
  rt.Run(0.5);
  ASSERT_NE(Top(), nullptr);
  auto shown = Texts(Top()->object());
  EXPECT_NE(std::find(shown.begin(), shown.end(), engine::richtext::Escape("<size=90>{0}")),
            shown.end());
  EXPECT_TRUE(play().dialogWaitingMult.get() == nullptr || !play().dialogWaitingMult->IsOpen());
  // A cause that names a string-table key shows its text, never the key.
  manager->fire(MultiEvent::LOGIN_FAILED, std::string("_MESSAGE_MULTI_TOKEN_INVALID"));
  rt.Run(0.5);
  ASSERT_NE(Top(), nullptr);
  shown = Texts(Top()->object());
  EXPECT_NE(std::find(shown.begin(), shown.end(), Say("_MESSAGE_MULTI_TOKEN_INVALID")),
            shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "_MESSAGE_MULTI_TOKEN_INVALID"), shown.end());
}

TEST_F(Online, PauseRequestsFollowTheMenuAndTheBackground) {
  Play();
  // The relay's machine is ready: the retry shown at the start goes.
  manager->onStatusChange(Status(MachineStatusCode::STATE_READY, ""));
  rt.Run(0.6);
  ASSERT_TRUE(Stack().empty());
  auto& handle = *play().cindralMultiEventHandle;
  using Menu = CindralMultiEventHandle::MenuEvent;
  handle.SendRequest(Menu::ON_EXIT_PAUSE_MENU);  // no pause before: nothing
  EXPECT_EQ(handle.currentState(), CindralMultiEventHandle::StateEvent::PLAYING);
  play().OnSettingButtonClicked();
  rt.Run(0.5);
  EXPECT_EQ(handle.currentState(), CindralMultiEventHandle::StateEvent::PAUSE_MENU);
  handle.SendRequest(Menu::ON_ENTER_PAUSE_MENU);
  EXPECT_EQ(handle.currentState(), CindralMultiEventHandle::StateEvent::PAUSE_MENU);
}

TEST_F(Online, ThePauseMenuCountsDownTheWaitAndQuittingLeavesTheRelayFirst) {
  PlayLoggedIn(30);
  ASSERT_TRUE(Stack().empty());
  play().OnSettingButtonClicked();
  rt.Run(0.5);
  auto* menu = dynamic_cast<DialogPause*>(Top());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Shown(menu->txtTimeOut));
  auto line = [&] { return menu->txtTimeOut->Get<engine::Text>()->text(); };
  EXPECT_NE(line().find("(-30s)"), std::string::npos) << line();
  device.fake.clock->Advance(12.5);
  rt.Frame();
  EXPECT_NE(line().find("(-18s)"), std::string::npos) << line();
  // Past the allowance the line keeps its last text.
  device.fake.clock->Advance(17);
  rt.Frame();
  const std::string last = line();
  EXPECT_NE(last.find("(-1s)"), std::string::npos) << last;
  device.fake.clock->Advance(60);
  rt.Frame();
  EXPECT_EQ(line(), last);

  // The exit prompt's quit disconnects from the relay before the main menu opens.
  Tap("MainMenu");
  ASSERT_EQ(Stack().back(), "Dialog2Buttons");
  ASSERT_TRUE(manager->HasListener(MultiEvent::PLAYER_PAUSED));
  Tap("Positive", 0);
  EXPECT_FALSE(manager->HasListener(MultiEvent::PLAYER_PAUSED));
  rt.Run(2);
  EXPECT_EQ(SceneName(), "MainMenu");
}

// The play screen of an online match as drawn: the signal icon shows, half opaque, over what lies
// under it, and a tap shows it whole.
TEST_F(Online, TheSignalIconIsDrawnHalfShownAndATapShowsItWhole) {
  std::filesystem::create_directories("shots");
  auto window = engine::Window::Create({.width = 1280, .height = 720, .resizable = false});
  ASSERT_TRUE(window.ok()) << window.error();
  SetScreen(1280, 720);
  Play();
  manager->onStatusChange(Status(MachineStatusCode::STATE_READY, ""));
  rt.Run(0.6);
  ASSERT_TRUE(Stack().empty());
  engine::Object* icon = Find("WifiSignal");
  ASSERT_NE(icon, nullptr);
  auto& renderer = (*window)->renderer();
  auto draw = [&] {
    engine::UiRenderer::DrawAll(renderer, rt->scenes());
    renderer.Present();
    return renderer.ReadPixels();
  };
  // How far the icon's pixels stand out from the same place without the icon.
  engine::UiLayout::Run(rt->scenes(), screen);
  const engine::Rect at = icon->rect().world;
  ASSERT_GT(at.w, 0);
  auto contrast = [&](const engine::PixelImage& a, const engine::PixelImage& b) {
    int64_t sum = 0;
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y + at.h); ++y)
      for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + at.w); ++x) {
        const auto p = a.At(x, y), q = b.At(x, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    return sum;
  };
  const engine::PixelImage faded = draw();
  icon->SetActive(false);
  const engine::PixelImage none = draw();
  icon->SetActive(true);
  Tap("WifiSignal");
  const engine::PixelImage whole = draw();
  ASSERT_TRUE(engine::SavePng(renderer, "shots/play-online-signal.png").ok());
  EXPECT_EQ(icon->Get<engine::Image>()->color().a, 255);
  const int64_t half = contrast(faded, none), full = contrast(whole, none);
  EXPECT_GT(half, 0) << "the faded icon is not drawn";
  // Half the opacity is about half the contrast.
  EXPECT_GT(full, half * 3 / 2);
  EXPECT_LT(full, half * 5 / 2);
}

// The online pause menu at 16:9 and 4:3: the countdown reads on one line across the menu, and
// there is no Save in two-player play.
TEST_F(Online, TheOnlinePauseMenuCountsDownOnOneLineWithoutSave) {
  std::filesystem::create_directories("shots");
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    SetScreen(w, h);
    SetMode(Mode::Multiplayer_Online);  // a session's end leaves the mode
    PlayLoggedIn(60);
    play().OnSettingButtonClicked();
    rt.Run(0.6);
    auto* menu = dynamic_cast<DialogPause*>(Top());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->obSaveGame->activeInHierarchy()) << w << "x" << h;
    EXPECT_TRUE(Find("Resume") && Find("MainMenu") && Find("Options"));
    auto& renderer = (*window)->renderer();
    engine::UiRenderer::DrawAll(renderer, rt->scenes());
    renderer.Present();
    ASSERT_TRUE(engine::SavePng(renderer, "shots/pause-online-" + std::to_string(w) + "x" +
                                              std::to_string(h) + ".png")
                    .ok());
    const engine::RectTransform& line = menu->txtTimeOut->rect();
    auto* text = menu->txtTimeOut->Get<engine::Text>();
    ASSERT_TRUE(menu->txtTimeOut->activeInHierarchy());
    EXPECT_NE(text->text().find("s)"), std::string::npos);
    EXPECT_EQ(text->Layout(line.world.w, line.world.h, line.unitScale).size(), 1u)
        << w << "x" << h << ": " << line.world.w << " pixels wide";
    EXPECT_GE(line.world.w, menu->m_Buttons->rect().world.w * 0.9f);
    rt->scenes().LoadScene("MainMenu");
    rt.Run(0.2);
  }
}

}  // namespace
}  // namespace tw::test
