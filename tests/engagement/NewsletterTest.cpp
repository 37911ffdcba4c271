// The newsletter dialog through its real template and string table, by real taps and keys: which
// addresses it takes, the two agreements that unlock sending, the do-not-show-again choice that
// is stored at every press, and the way out.
#include <filesystem>
#include <optional>

#include "dialogs/DialogFixture.h"
#include "engagement/DialogSubscribeNews.h"
#include "engagement/views/EngagementViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"

namespace tw::test {
namespace {

class Newsletter : public DialogFixture {
 protected:
  // The order matters: templates and the string table's lookup must be in place before the dialog
  // is built, because its title and labels are made from them. The half second at the end lets the
  // opening finish, so that later taps meet a settled dialog.
  void SetUp() override {
    RegisterFrameTemplates();
    RegisterEngagementTemplates();
    StartMenu();
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
    // The first callback collects each address the dialog hands over, the second only counts
    // closings, so a test can check both what was sent and how often the close action ran.
    d = gm().CreateSubscribeDialog(
        CustomData{}, [this](const std::string& a) { sent.push_back(a); },
        [this](const std::string&) { ++closed; });
    ASSERT_NE(d, nullptr);
    rt.Run(0.5);
  }
  // The localizer is held by Theme for the whole process; left set, it would leak into whichever
  // test runs next.
  void TearDown() override { engine::Theme::SetLocalizer(nullptr); }

  void Press(const char* path) {
    engine::Object* o = d->object().FindDeep(path);
    // A failed ASSERT leaves this helper but not the calling test, which goes on without the tap.
    ASSERT_NE(o, nullptr) << path;
    Tap(*o);
  }
  void Type(const std::string& text) {
    // The text is put into the field directly, not key by key; the frame afterwards lets the
    // dialog react to it.
    d->emailInputField->SetText(text);
    rt.Frame();
  }
  bool CanSend() { return d->okButton->IsInteractable(); }
  // Asks for the whole chain of parents, so an active error line under a hidden parent counts as
  // not shown.
  bool ErrorShown() { return d->txtError->object().activeInHierarchy(); }

  DialogSubscribeNews* d = nullptr;
  std::vector<std::string> sent;
  int closed = 0;
};

TEST(NewsletterAddress, OneCharacterBeforeTheAtAndADotAfterIt) {
  const struct {
    const char* address;
    // The rule is loose. "a@b." passes because nothing is required after the dot, while
    // "first.last@example" fails because its only dot stands before the at sign.
    bool valid;
  } cases[] = {{"a@b.c", true},
               {"player.one@mail.example", true},
               {"a@b.", true},
               {"", false},
               {"@mail.example", false},
               {"first.last@example", false},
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
  // A second press takes the tick away again. The other agreement stays ticked, so this shows that
  // one alone is not enough in either direction.
  Press("Agreement1");
  EXPECT_FALSE(CanSend());
  EXPECT_FALSE(d->privacyPolicy1AgreementCheck->activeSelf());
  EXPECT_TRUE(d->privacyPolicy2AgreementCheck->activeSelf());
}

TEST_F(Newsletter, ARefusedAddressShowsTheErrorAndAGoodOneGoesToTheOpenerAsTyped) {
  Press("Agreement1");
  Press("Agreement2");
  EXPECT_FALSE(ErrorShown());
  // With both agreements given, the button can be pressed, so it is the missing at sign that stops
  // this address.
  Type("player.one-mail.example");
  Press("OK");
  EXPECT_TRUE(ErrorShown());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(d->IsOpen());
  EXPECT_EQ(d->emailInputField->text(), "player.one-mail.example") << "the typed text stays";
  // Capitals and the plus sign show that the address is neither lower-cased nor trimmed of its tag
  // on the way to the opener.
  Type("Player.One+news@mail.example");
  Press("OK");
  EXPECT_FALSE(ErrorShown());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "Player.One+news@mail.example");
}

TEST_F(Newsletter, DoNotShowAgainIsStoredAtEveryPress) {
  auto stored = [this] {
    // The fallback of -1 cannot be mistaken for a stored choice, so the 0 after the second press
    // proves a write and not a missing key.
    return device.settings->GetInt(GameConfigs::KEY_HIDE_SUBSCRIBE_DIALOG, -1);
  };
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
  // Closing takes time; the stack is looked at only after it has run out.
  rt.Run(0.6);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sent.empty());
}

// The dialog in English, German and Russian at 1280 x 720 and 1024 x 768, with its error line
// and a tick shown, into shots/newsletter-<language>-<size>.png under the build folder.
TEST_F(Newsletter, Screenshots) {
  // SetUp has already opened one dialog, which would otherwise lie under the first picture.
  scene().CloseAllDialog("");
  rt.Run(0.6);
  std::filesystem::create_directories("shots");
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    SetScreen((*window)->width(), (*window)->height());
    for (auto language :
         {Utility::ELanguage::English, Utility::ELanguage::German, Utility::ELanguage::Russian}) {
      Utility::MyLocalizationManager::LoadLanguage(language);
      // Loading a table does not by itself reach texts already built, so the theme is told about
      // the change as well.
      engine::Theme::NotifyLanguageChanged();
      // No callbacks are needed for sending, since the address typed below is refused before it
      // could be handed on.
      d = gm().CreateSubscribeDialog(CustomData{}, nullptr, nullptr);
      ASSERT_NE(d, nullptr);
      rt.Run(0.5);
      Press("Agreement1");
      Press("Agreement2");
      Type("player.example");
      Press("OK");
      rt.Run(0.2);
      auto& renderer = (*window)->renderer();
      engine::UiRenderer::DrawAll(renderer, rt->scenes());
      renderer.Present();
      const std::string path = "shots/newsletter-" + std::string(Utility::LanguageName(language)) +
                               "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
      auto saved = engine::SavePng(renderer, path);
      EXPECT_TRUE(saved.ok()) << saved.error();
      scene().CloseAllDialog("");
      rt.Run(0.6);
    }
  }
}

}  // namespace
}  // namespace tw::test
