// The two-player dialogs over a plain menu: the base-36 room codes, the join button's rule, a
// host that could not be created, the mode choice, and every way of closing tearing a session
// down.
#include "dialogs/DialogFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/DiaLogCreateJoinHost.h"
#include "netplay/dialogs/DialogMultiplayer.h"
#include "netplay/dialogs/DialogQuickJoinRoom.h"
#include "netplay/dialogs/DialogWaitingMult.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw::test {
namespace {

using Utility::MyLocalizationManager;

// The menu comes first, then the dialog templates, then the multiplayer manager. The manager sits
// in the persistent scene, so a test can still ask it for listeners after a dialog has closed.
class TwoPlayerDialogs : public DialogFixture {
 protected:
  void SetUp() override {
    StartMenu();
    RegisterNetplayTemplates();
    manager = &rt->scenes().persistentScene().CreateRoot("Multiplayer").Add<MultiplayerManager>();
  }
  template <class D>
  D* Open(const char* name, const char* data) {
    // The data text selects the dialog's mode and may carry a value after a colon, as in
    // "LocalHost:123456". A dialog of another type comes back as null from the cast.
    auto* d = dynamic_cast<D*>(gm().DIALOG_OPENER()->OpenDialog(name, CustomData{data}));
    // Half a second lets the dialog finish opening before its labels and buttons are read.
    rt.Run(0.5);
    return d;
  }
  // Returns the first text found under the object. A null object or one without a text gives "",
  // so a missing label fails a comparison instead of crashing; for the same reason, comparing with
  // "" could not tell an empty label from a missing one.
  static std::string Shown(engine::Object* o) {
    auto* t = o ? o->GetInChildren<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Not owned here: it points at the component in the persistent scene and is set anew by SetUp().
  MultiplayerManager* manager = nullptr;
};

// Digits run from 0 to 9 and then a to z, highest place first. 123456 is 2*46656 + 23*1296 + 9*36
// + 12, which gives 2, n, 9, c. The last row is the largest 32-bit value, which has to survive
// both ways.
TEST(BaseThirtySix, RoomCodesRoundTrip) {
  struct Row {
    uint32_t value;
    const char* code;
  } rows[] = {{0, "0"},         {35, "z"},         {36, "10"},
              {123456, "2n9c"}, {1234567, "qglj"}, {4294967295u, "1z141z3"}};
  for (const auto& r : rows) {
    EXPECT_EQ(DiaLogCreateJoinHost::EncodeBase36(r.value), r.code);
    // The waiting dialog has an encoder of its own. It has to agree with the other one, because a
    // single decoder reads the codes.
    EXPECT_EQ(DialogWaitingMult::EncodeBase36(r.value), r.code);
    EXPECT_EQ(DiaLogCreateJoinHost::DecodeBase36(r.code), r.value) << r.code;
  }
  EXPECT_EQ(DiaLogCreateJoinHost::DecodeBase36(""), 0u);
  // Capitals and small letters give the same value: 33*46656 + 34*1296 + 35*36 + 1 = 1584973.
  EXPECT_EQ(DiaLogCreateJoinHost::DecodeBase36("XYZ1"), 1584973u);
  EXPECT_EQ(DiaLogCreateJoinHost::DecodeBase36("xyz1"), 1584973u);
  // A character outside the alphabet counts as minus one in its place: 1583712 for "xy", minus 36,
  // plus 1, is 1583677. The input field's validator keeps a dash from being typed at all.
  EXPECT_EQ(DiaLogCreateJoinHost::DecodeBase36("xy-1"), 1583677u);
}

TEST_F(TwoPlayerDialogs, HostsShowTheirCodeAndAFailedHostSaysSo) {
  // For a local host the number after the colon is encoded in base 36 before it is shown, so
  // 123456 appears as 2n9c.
  auto* local = Open<DiaLogCreateJoinHost>("DiaLogCreateJoinHost", "LocalHost:123456");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(Shown(local->generatedRoomCode.get()), "2n9c");
  EXPECT_TRUE(local->ObCreateHost->Find("HostHint")->activeInHierarchy());
  EXPECT_FALSE(local->ObbtnClose->activeInHierarchy());
  scene().CloseAllDialog("");
  // The closing dialog gets time to go away, so that the next one is opened over a plain menu.
  rt.Run(0.6);

  // Zero stands for a host that could not be created: the failure text takes the place of the code
  // instead of the digit "0".
  auto* failed = Open<DiaLogCreateJoinHost>("DiaLogCreateJoinHost", "LocalHost:0");
  EXPECT_EQ(Shown(failed->generatedRoomCode.get()),
            MyLocalizationManager::LoadKey("_DIALOG_CREATEJOIN_CONTENT_INIT_FAIL"));
  // No code to pass on, so no hint to pass it on.
  EXPECT_FALSE(failed->ObCreateHost->Find("HostHint")->activeInHierarchy());
  scene().CloseAllDialog("");
  rt.Run(0.6);

  // An online code comes from the server as text and is shown unchanged, without base-36 encoding.
  auto* online = Open<DiaLogCreateJoinHost>("DiaLogCreateJoinHost", "OnlineHost:K7Q2PM");
  EXPECT_EQ(Shown(online->generatedRoomCode.get()), "K7Q2PM");
  EXPECT_EQ(Shown(online->btnConfirm.get()),
            MyLocalizationManager::LoadKey("_DIALOG_BUTTON_INVITE"));
  EXPECT_TRUE(manager->HasListener(MultiEvent::STATUS_CHANGED));
  // The back key closes it, and the session goes with it.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_FALSE(manager->HasListener(MultiEvent::STATUS_CHANGED));
}

// A local code needs four characters before the button is enabled, so "2n9" is too short and
// "2n9c" will do. For an online code a single character is enough and only an empty field keeps
// the button disabled.
TEST_F(TwoPlayerDialogs, TheJoinButtonWaitsForAWholeCodeOfLettersAndDigits) {
  struct Case {
    const char* mode;
    const char* typed;
    bool enabled;
  } cases[] = {{"LocalJoin", "2n9", false},
               {"LocalJoin", "2n9c", true},
               {"OnlineJoin", "K", true},
               {"OnlineJoin", "", false}};
  for (const auto& c : cases) {
    auto* join = Open<DiaLogCreateJoinHost>("DiaLogCreateJoinHost", c.mode);
    ASSERT_NE(join, nullptr);
    auto* field = join->inputRoomCode->Get<engine::InputField>();
    ASSERT_NE(field, nullptr);
    field->SetText(c.typed);
    // The button's state is read after a few frames, which gives the dialog time to react to the
    // new text.
    rt.Run(0.1);
    EXPECT_EQ(join->btnConfirm->Get<engine::Button>()->IsInteractable(), c.enabled)
        << c.mode << " " << c.typed;
    // A disabled button is also drawn grey.
    const auto& look = join->btnConfirmImg->Get<engine::Image>()->material();
    // Comparing the two conditions with each other checks both directions: grey when disabled, and
    // not grey when enabled.
    EXPECT_EQ(look.shader() == engine::Material::Shader::Gray, !c.enabled)
        << c.mode << " " << c.typed;
    // Only letters and digits may be typed.
    EXPECT_FALSE(field->validator('-'));
    EXPECT_TRUE(field->validator('Q'));
    scene().CloseAllDialog("");
    rt.Run(0.6);
  }
}

// The rows sit on the edges of the ranges. The private block from 0xAC100000 ends at 0xAC1FFFFF,
// so 0xAC0FFFFF and 0xAC200000 fall just outside it, and 0xC0A90101 lies just past the 0xC0A8
// block. The zero, multicast and broadcast addresses are refused as well.
TEST(LocalLinkCodes, OnlyLoopbackPrivateAndLinkLocalAddressesCanBeJoined) {
  struct Row {
    uint32_t address;
    bool joinable;
  } rows[] = {{0x7F000001u, true},  {0x7FFFFFFFu, true},  {0x0A000001u, true},
              {0xAC100001u, true},  {0xAC1FFFFFu, true},  {0xAC200000u, false},
              {0xAC0FFFFFu, false}, {0xC0A80101u, true},  {0xC0A90101u, false},
              {0xA9FE0001u, true},  {0x08080808u, false}, {0xC0000201u, false},
              {0x00000000u, false}, {0xE0000001u, false}, {0xFFFFFFFFu, false}};
  for (const auto& r : rows)
    EXPECT_EQ(DiaLogCreateJoinHost::IsLinkAddress(r.address), r.joinable) << std::hex << r.address;
}

// A code that names a public address (here 192.0.2.1, kept for documentation) is refused before
// the link is touched, with the same words as a code no host answered.
TEST_F(TwoPlayerDialogs, ACodeForAPublicAddressIsRefusedWithoutDialling) {
  auto* join = Open<DiaLogCreateJoinHost>("DiaLogCreateJoinHost", "LocalJoin");
  ASSERT_NE(join, nullptr);
  // The address is encoded the way a host would do it, so the code is well formed and long enough;
  // only the address inside it can be the reason for a refusal.
  join->inputRoomCode->Get<engine::InputField>()->SetText(
      DiaLogCreateJoinHost::EncodeBase36(0xC0000201u));
  rt.Run(0.1);
  join->OnConfirmButtonClicked("");
  rt.Run(0.5);
  // The newest dialog is at the back of the list. If no notice had come up, another dialog would
  // be there and the cast would give null.
  auto* notice = dynamic_cast<DialogConfirmation*>(scene().dialogs().back().get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Shown(notice->txtContent.get()),
            MyLocalizationManager::LoadKey("_DIALOG_CREATEJOIN_CONTENT_WRONG_CODE"));
}

// The same dialog serves both modes: online it offers quick join and speaks of creating a room,
// while locally the quick button is hidden and the create button has another label.
TEST_F(TwoPlayerDialogs, TheModeDecidesTheButtonsAndQuickJoinWaitsThenOffersARetry) {
  auto* online = Open<DialogMultiplayer>("DialogMultiplayer", "ONLINE");
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->multiplayerType, DialogMultiplayer::DialogMultiplayerType::ONLINE);
  EXPECT_TRUE(online->QuickButton->activeInHierarchy());
  EXPECT_EQ(Shown(online->CreateButton.get()),
            MyLocalizationManager::LoadKey("_DIALOG_MULTIPLAYER_CREATE_ROOM"));
  scene().CloseAllDialog("");
  rt.Run(0.6);
  auto* local = Open<DialogMultiplayer>("DialogMultiplayer", "LOCAL");
  EXPECT_FALSE(local->QuickButton->activeInHierarchy());
  EXPECT_EQ(Shown(local->CreateButton.get()),
            MyLocalizationManager::LoadKey("_DIALOG_MULTIPLAYER_CREATE"));
  scene().CloseAllDialog("");
  rt.Run(0.6);

  auto* quick = Open<DialogQuickJoinRoom>("DialogQuickJoinRoom", "OnlineHost:R7KQ");
  ASSERT_NE(quick, nullptr);
  EXPECT_NE(Shown(quick->txtContent.get()).find("R7KQ"), std::string::npos);
  // The waiting text carries the countdown beside the room code, and it starts at 30 seconds.
  EXPECT_NE(Shown(quick->txtContent.get()).find("(-30s)"), std::string::npos);
  // The clock is moved by hand past the 30 second limit, so the test need not run half a minute of
  // frames. The short run after it lets the dialog notice the time-out.
  device.clock->Advance(31);
  rt.Run(0.1);
  EXPECT_EQ(quick->state, DialogQuickJoinRoom::DIALOGSTATE::RETRY);
  EXPECT_TRUE(quick->btnRetry->activeInHierarchy());
  // Unbound: a ready machine after the time-out is not heard.
  EXPECT_FALSE(manager->HasListener(MultiEvent::STATUS_CHANGED));
}

// There are three kinds of message: a known key is translated, an empty one becomes the general
// server error, and other text is shown literally. In literal text "<" is escaped, while "{0}"
// stays as it is and is not taken for a placeholder.
TEST_F(TwoPlayerDialogs, TheConnectionNoticeSpeaksThePlayersLanguageAndShowsServerTextPlainly) {
  // The language has to be loaded before the table below is built, because LoadKey fetches the
  // expected texts at that moment.
  MyLocalizationManager::LoadLanguage(Utility::ELanguage::Russian);
  struct Case {
    const char* message;
    std::string shown;
  } cases[] = {
      {"_MESSAGE_CONNECTION_LOST", MyLocalizationManager::LoadKey("_MESSAGE_CONNECTION_LOST")},
      {"", MyLocalizationManager::LoadKey("_MESSAGE_MULTI_SERVER_ERROR")},
      // Escaped, so that its markup shows as the server wrote it.
      {"<b>Room {0} is full</b>", "&lt;b>Room {0} is full&lt;/b>"}};
  for (const auto& c : cases) {
    lobby::ShowConnectionNotice(c.message);
    rt.Run(0.5);
    ASSERT_FALSE(scene().dialogs().empty());
    auto* notice = dynamic_cast<DialogConfirmation*>(scene().dialogs().back().get());
    ASSERT_NE(notice, nullptr);
    // The title is compared with a literal, since a comparison through LoadKey would hold in
    // whatever language was loaded.
    EXPECT_EQ(Shown(notice->txtTitle.get()), "Соединение");
    EXPECT_EQ(Shown(notice->txtContent.get()), c.shown) << c.message;
    scene().CloseAllDialog("");
    rt.Run(0.6);
  }
}

}  // namespace
}  // namespace tw::test
