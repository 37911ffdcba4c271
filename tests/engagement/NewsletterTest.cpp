// The newsletter dialog through its real template and string table, by real taps and keys: which
// addresses it takes, the two agreements that unlock sending, the do-not-show-again choice that
// is stored at every press, and the two ways out.
#include <optional>

#include "dialogs/DialogFixture.h"
#include "engagement/DialogSubscribeNews.h"
#include "engagement/views/EngagementViews.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"

namespace tw::test {
namespace {

class Newsletter : public DialogFixture {
 protected:
  void SetUp() override {
    RegisterFrameTemplates();
    RegisterEngagementTemplates();
    StartMenu();
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
    d = gm().CreateSubscribeDialog(
        CustomData{}, [this](const std::string& a) { sent.push_back(a); },
        [this](const std::string&) { ++closed; });
    ASSERT_NE(d, nullptr);
    rt.Run(0.5);
  }
  void TearDown() override { engine::Theme::SetLocalizer(nullptr); }

  void Press(const char* path) {
    engine::Object* o = d->object().FindDeep(path);
    ASSERT_NE(o, nullptr) << path;
    Tap(*o);
  }
  void Type(const std::string& text) {
    d->emailInputField->SetText(text);
    rt.Frame();
  }
  bool CanSend() { return d->okButton->IsInteractable(); }
  bool ErrorShown() { return d->txtError->object().activeInHierarchy(); }

  DialogSubscribeNews* d = nullptr;
  std::vector<std::string> sent;
  int closed = 0;
};

TEST(NewsletterAddress, OneCharacterBeforeTheAtAndADotAfterIt) {
  const struct {
    const char* address;
    bool valid;
  } cases[] = {{"a@b.c", true},       {"player.one@mail.example", true},
               {"a@b.", true},        {"", false},
               {"@mail.example", false}, {"first.last@example", false},
               {"no-at-all.example", false}};
  for (const auto& c : cases)
    EXPECT_EQ(DialogSubscribeNews::IsValidEmail(c.address), c.valid) << c.address;
}

TEST_F(Newsletter, BothAgreementsUnlockSendingAndEitherLocksItAgain) {
  EXPECT_FALSE(CanSend());
  EXPECT_EQ(d->txtTitle->text(), "NEWSLETTER");
  Press("Agreement1");
  EXPECT_FALSE(CanSend());
  EXPECT_TRUE(d->privacyPolicy1AgreementCheck->activeSelf());
  Press("Agreement2");
  EXPECT_TRUE(CanSend());
  Press("Agreement1");
  EXPECT_FALSE(CanSend());
  EXPECT_FALSE(d->privacyPolicy1AgreementCheck->activeSelf());
  EXPECT_TRUE(d->privacyPolicy2AgreementCheck->activeSelf());
}

TEST_F(Newsletter, ARefusedAddressShowsTheErrorAndAGoodOneGoesToTheOpenerAsTyped) {
  Press("Agreement1");
  Press("Agreement2");
  EXPECT_FALSE(ErrorShown());
  Type("player.one-mail.example");
  Press("OK");
  EXPECT_TRUE(ErrorShown());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(d->IsOpen());
  EXPECT_EQ(d->emailInputField->text(), "player.one-mail.example") << "the typed text stays";
  Type("Player.One+news@mail.example");
  Press("OK");
  EXPECT_FALSE(ErrorShown());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "Player.One+news@mail.example");
}

TEST_F(Newsletter, DoNotShowAgainIsStoredAtEveryPress) {
  auto stored = [this] { return device.settings->GetInt(GameConfigs::KEY_HIDE_SUBSCRIBE_DIALOG, -1); };
  EXPECT_FALSE(d->doNotShowThisAgainCheck->activeSelf());
  Press("DoNotShow");
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(d->doNotShowThisAgainCheck->activeSelf());
  Press("DoNotShow");
  EXPECT_EQ(stored(), 0);
  EXPECT_TRUE(d->IsOpen());
}

TEST_F(Newsletter, DeclineClosesAndRunsTheOpenersCloseActionOnce) {
  Press("Disagree");
  rt.Run(0.6);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Newsletter, TheKeyboardAloneTicksBothAgreementsAndSends) {
  // Arrows and Enter: the field, then down through the agreements, then the send button.
  auto* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);
  events->SetSelected(&d->emailInputField->object());
  PressKey(engine::Key::Enter);
  ASSERT_TRUE(d->emailInputField->isFocused());
  Type("a@b.example");
  PressKey(engine::Key::Enter);
  for (const char* name : {"Agreement1", "Agreement2"}) {
    PressKey(engine::Key::Down);
    ASSERT_NE(events->selected(), nullptr);
    EXPECT_EQ(events->selected()->name(), name);
    PressKey(engine::Key::Enter);
  }
  EXPECT_TRUE(CanSend());
  for (int i = 0; i < 4 && (!events->selected() || events->selected()->name() != "OK"); ++i)
    PressKey(engine::Key::Down);
  ASSERT_NE(events->selected(), nullptr);
  if (events->selected()->name() != "OK") PressKey(engine::Key::Right);
  ASSERT_EQ(events->selected()->name(), "OK");
  PressKey(engine::Key::Enter);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "a@b.example");
}

}  // namespace
}  // namespace tw::test
