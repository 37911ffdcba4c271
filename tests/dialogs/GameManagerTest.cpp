// GameManager: the update check, the rate-the-app rule and the dialog factory's choices.
#include <algorithm>

#include "dialogs/DialogFixture.h"
#include "engine/ui/Image.h"
#include "frame/AppInfo.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "platform/Log.h"

namespace tw::test {
namespace {

// Checks what the manager decides from stored settings and custom data. A test usually starts the
// menu, writes settings or picks a data string, calls the manager directly and then inspects the
// flag, the counter or the dialog it returns. The update check has another order: its settings
// must be stored before StartMenu, because the manager looks at them as it starts. Settings and
// manager fields outlast a single call, so loops set again what a case depends on.
class Manager : public DialogFixture {};

TEST(GameManagerVersion, DigitsAsOneNumberStayAsTheyWere) {
  struct Case {
    const char* version;
    int32_t number;
  };
  // The digits are joined and read as one number: 1.2.10 gives 1210, while 2.0.0 gives only 200.
  // An empty string counts as 1, a letter gives 0, and so does 99999999999, which does not fit in
  // int32_t.
  for (const Case& c : {Case{"", 1}, Case{"1.0.0", 100}, Case{"1.2.10", 1210}, Case{"2.0.0", 200},
                        Case{"1.x", 0}, Case{"99.999.999.999", 0}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(GameManager::GetVersionInNumber(c.version), c.number);
  }
}

// The app is version 1.0.0; what was stored decides whether it counts as just updated.
TEST_F(Manager, UpdateIsDetectedNumberByNumber) {
  struct Case {
    std::optional<std::string> stored;
    bool updated;
  };
  // Parts are compared as numbers from the left. 0.10.0 is older than 1.0.0 although both join to
  // 100, and 0.9.12 is older although it joins to 912. With nothing stored there is no update, but
  // an empty or malformed stored version counts as one.
  for (const Case& c :
       {Case{std::nullopt, false}, Case{"1.0.0", false}, Case{"0.10.0", true}, Case{"0.9.12", true},
        Case{"1.0.0.1", false}, Case{"1..0", true}, Case{"", true}}) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    device.settings->values.clear();
    if (c.stored) (void)device.settings->SetString(GameConfigs::KEY_LAST_VERSION, *c.stored);
    (void)device.settings->SetInt(GameConfigs::KEY_RATE_US_COUNT, 3);
    StartMenu();
    EXPECT_EQ(gm().HasJustBeenUpdated(), c.updated);
    EXPECT_EQ(GameManager::RateUsCount(), c.updated ? 0 : 3) << "counters start again";
    if (c.updated) {
      EXPECT_EQ(device.settings->GetString(GameConfigs::KEY_LAST_VERSION, ""), "1.0.0");
    }
    // The manager is destroyed and a frame run, so the next case's StartMenu checks the stored
    // version with a new one.
    engine::Object::Destroy(gm().object());
    rt.Frame();
  }
  // As joined digits, 2.0.0 against 1.10.0 would come out the wrong way round, 200 against 1100.
  EXPECT_TRUE(GameManager::IsNewerVersion({2, 0, 0}, {1, 10, 0}));
  EXPECT_FALSE(GameManager::IsNewerVersion({1, 10, 0}, {2, 0, 0}));
}

TEST_F(Manager, RateUsRule) {
  StartMenu();
  using P = GameManager::RateUsPlacement;
  struct Case {
    int starts, shownCount, rated;
    bool shownThisRun;
    P placement;
    bool expected;
  };
  // At the main menu starts 2 and 4 ask, 1 and 3 do not. The cloud save placement asks at start 3,
  // and at start 5 even after one showing, where the main menu stays quiet. Start 2 no longer asks
  // if the prompt was already shown in this run, and a given rating silences the cloud save as
  // well.
  for (const Case& c :
       {Case{1, 0, 0, false, P::MainMenu, false}, Case{2, 0, 0, false, P::MainMenu, true},
        Case{3, 0, 0, false, P::MainMenu, false}, Case{3, 0, 0, false, P::CloudSave, true},
        Case{4, 0, 0, false, P::MainMenu, true}, Case{5, 1, 0, false, P::MainMenu, false},
        Case{5, 1, 0, false, P::CloudSave, true}, Case{2, 0, 0, true, P::MainMenu, false},
        Case{4, 0, 1, false, P::CloudSave, false}}) {
    SCOPED_TRACE(testing::Message() << c.starts << " starts, shown " << c.shownCount);
    (void)device.settings->SetInt("AppOpen", c.starts);
    GameManager::SetRateUsCount(c.shownCount);
    GameManager::SetHasRated(c.rated);
    gm().HasShowedRateUsDialog = c.shownThisRun;
    EXPECT_EQ(gm().ShouldShowRateUsDialog(c.placement), c.expected);
  }
}

TEST_F(Manager, TheRatePromptCountsItselfAndColoursItsFeedbackButtonBlue) {
  StartMenu();
  (void)device.settings->SetInt("AppOpen", 2);
  auto* d = gm().CreateRateUsDialog(nullptr, nullptr, nullptr);
  ASSERT_NE(d, nullptr);
  // Creating the prompt raises the count by itself; start 2 at the main menu, which asks at count
  // 0, is then refused.
  EXPECT_EQ(GameManager::RateUsCount(), 1);
  EXPECT_FALSE(gm().ShouldShowRateUsDialog(GameManager::RateUsPlacement::MainMenu));
  EXPECT_EQ(d->dataString(), R"({"negativeColor":"Blue"})");
  // Blue is sprite 2, so the list must hold at least three before it is indexed.
  ASSERT_GE(d->backgroundSprites.size(), 3u);
  EXPECT_EQ(d->bgNegativeButton->sprite(), d->backgroundSprites[2]);
  EXPECT_TRUE(d->CanBeClosedByPhysicalBackBtn());
}

TEST_F(Manager, YesNoUsesTheAlternativeTemplateOnlyForTheExactMarker) {
  StartMenu();
  struct Case {
    std::string data;
    const char* templateName;
  };
  // The whole string must match: a trailing space or a word in front selects the ordinary
  // template.
  for (const Case& c :
       {Case{"usedialog2options", "Dialog2Options"}, Case{"usedialog2options ", "Dialog2Buttons"},
        Case{"x usedialog2options", "Dialog2Buttons"}}) {
    auto* d =
        gm().CreateYesNoDialog(c.data, "t", "c", "y", "n", nullptr, nullptr, false, true, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->object().name(), c.templateName) << c.data;
  }
}

TEST_F(Manager, SignInRequiredPicksItsMessageFromTheCustomData) {
  StartMenu();
  using Utility::MyLocalizationManager;
  struct Case {
    CustomData data;
    const char* key;
  };
  // No data and an unknown string share the Android text; the last case shows that beginning with
  // a known marker is not enough.
  for (const Case& c :
       {Case{std::nullopt, "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_ANDROID"},
        Case{std::string("SignInFB"), "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_FB"},
        Case{std::string("OnlyInternetRequired"),
             "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_IOS"},
        Case{std::string("SignInFB!"), "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_ANDROID"}}) {
    SCOPED_TRACE(c.key);
    int negatives = 0;
    auto* d = gm().CreateNoInternetSignInRequiredDialog(
        nullptr, [&](const std::string&) { ++negatives; }, c.data, true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ShownText(d->txtContent.get()), MyLocalizationManager::LoadKey(c.key));
    d->OnCloseAllDialog();  // the close button runs the negative callback too
    EXPECT_EQ(negatives, 1);
  }
}

TEST_F(Manager, ButtonColoursFromCustomData) {
  StartMenu();
  auto* d = gm().CreateYesNoDialog(std::nullopt, "t", "c", "y", "n", nullptr, nullptr, false, true,
                                   nullptr);
  ASSERT_NE(d, nullptr);
  // A sprite outside the list marks a button whose colour was left alone; the checks compare
  // pointers, not pixels.
  const auto own = engine::Texture::Solid({1, 2, 3, 255});
  const std::vector<std::shared_ptr<engine::Texture>> three = {
      engine::Texture::Solid({200, 0, 0, 255}), engine::Texture::Solid({0, 200, 0, 255}),
      engine::Texture::Solid({0, 0, 200, 255})};
  struct Case {
    std::string data;
    int positive;  // sprite index, -1: the button keeps its own
    int negative;
    size_t sprites = 3;
  };
  // Names are case sensitive, and a number in a string is used as an index. Blue is index 2; with
  // two sprites it is out of range and falls back to 0, as does 9. A negative index leaves both
  // buttons alone, even the one with a valid colour, while the bare number 7 affects only its own
  // button. Text that is no JSON object changes nothing.
  for (const Case& c :
       {Case{R"({"positiveColor":"Green"})", 1, -1}, Case{R"({"positiveColor":"green"})", -1, -1},
        Case{R"({"positiveColor":"0","negativeColor":"Blue"})", 0, 2},
        Case{R"({"negativeColor":"Blue"})", -1, 0, 2},
        Case{R"({"positiveColor":"-1","negativeColor":"Blue"})", -1, -1},
        Case{R"({"positiveColor":"Red","negativeColor":7})", 0, -1},
        Case{R"({"negativeColor":"9"})", -1, 0}, Case{"usedialog2options", -1, -1},
        Case{R"([1, 2])", -1, -1}}) {
    SCOPED_TRACE(c.data);
    // One dialog serves every case, so the sprite list and both buttons are put back before
    // OnLoaded applies the data.
    d->backgroundSprites.assign(three.begin(), three.begin() + static_cast<long>(c.sprites));
    d->bgPositiveButton->SetSprite(own);
    d->bgNegativeButton->SetSprite(own);
    d->OnLoaded(c.data);
    EXPECT_EQ(d->dataString(), c.data);
    EXPECT_EQ(d->bgPositiveButton->sprite(), c.positive < 0 ? own : three[size_t(c.positive)]);
    EXPECT_EQ(d->bgNegativeButton->sprite(), c.negative < 0 ? own : three[size_t(c.negative)]);
  }
}

TEST_F(Manager, ConfirmationAndLoadingOptions) {
  StartMenu();
  auto* hidden = gm().CreateConfirmationDialog(std::string("x,no_ok_button"), "t", "c", nullptr,
                                               engine::TextAnchor::UpperCenter);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->btnOK->activeSelf());

  // Callbacks added to the confirm action run after the one given, in the order added.
  std::vector<std::string> confirmed;
  auto* ok = gm().CreateConfirmationDialog(
      std::nullopt, "c", true, [&](const std::string& d) { confirmed.push_back("given:" + d); });
  ASSERT_NE(ok, nullptr);
  // confirmAction receives confirmData, not the custom data, which was left unset here.
  ok->confirmData = "data";
  AddCallback(ok->confirmAction,
              TextCallback([&](const std::string& d) { confirmed.push_back("added:" + d); }));
  // Adding an empty callback must leave the chain as it was; the click below runs exactly two
  // entries.
  AddCallback(ok->confirmAction, TextCallback());
  ok->OnButtonClicked();
  EXPECT_EQ(confirmed, (std::vector<std::string>{"given:data", "added:data"}));

  std::string closedWith;
  auto* withClose = gm().CreateConfirmationDialogWithCloseButton(
      std::string(), "t", "c", nullptr, [&](const std::string& d) { closedWith = d; });
  EXPECT_TRUE(withClose->btnClose->activeSelf());
  withClose->OnCloseButtonClicked();
  EXPECT_EQ(closedWith, BaseGameDialog::BUTTON_ACTION_CLOSE);

  std::vector<std::string> cancels;
  auto* loading = gm().CreateLoadingDialog(std::string(), "Wait",
                                           [&](const std::string& d) { cancels.push_back(d); });
  EXPECT_FALSE(loading->CanBeClosedByPhysicalBackBtn());
  loading->OnButtonClicked();
  // If the second click were still accepted, the list would gain an entry built from this text.
  // The first was built from an empty customData and so ends after the dash.
  loading->customData = "more";
  loading->OnButtonClicked();  // closed already: no input any more
  EXPECT_EQ(cancels, std::vector<std::string>{"cancel - "});
}

TEST_F(Manager, RatingOpensTheStorePageAndEndsThePrompt) {
  auto& opened = RecordLinks();
  StartMenu();
  (void)device.settings->SetInt("AppOpen", 2);
  ASSERT_TRUE(gm().ShouldShowRateUsDialog(GameManager::RateUsPlacement::MainMenu));
  gm().OpenAppStore_Review("");
  EXPECT_EQ(GameManager::HasRated(), 1);
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + AppInfo::Identifier()});
  EXPECT_FALSE(gm().ShouldShowRateUsDialog(GameManager::RateUsPlacement::MainMenu));
}

TEST_F(Manager, TheGameCenterNoticeOpensOnceFromTheSettingsAndItsOkClearsTheSlot) {
  StartMenu();
  GameManager::mLoadingDialog = gm().CreateLoadingDialog(std::nullopt, "Wait", nullptr);
  ASSERT_TRUE(GameManager::mLoadingDialog);
  // Outside the settings this only ends the waiting message: its slot is emptied and no notice
  // opens.
  gm().CreateEnableGameCenterDialog(/*isSettingMenu=*/false);
  EXPECT_FALSE(GameManager::mLoadingDialog) << "the waiting message ends in every case";
  EXPECT_FALSE(GameManager::dialogCheckingCallbackGameCenter) << "the notice is the settings'";
  EXPECT_TRUE(Stack().empty());

  gm().CreateEnableGameCenterDialog(/*isSettingMenu=*/true);
  engine::Ref<DialogConfirmation> notice = GameManager::dialogCheckingCallbackGameCenter;
  ASSERT_TRUE(notice);
  EXPECT_EQ(ShownText(notice->txtTitle.get()),
            Utility::MyLocalizationManager::LoadKey("_SIGN_IN_APPLE_ID"));
  gm().CreateEnableGameCenterDialog(/*isSettingMenu=*/true);
  EXPECT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"}) << "one notice at a time";
  notice->OnButtonClicked();
  EXPECT_FALSE(GameManager::dialogCheckingCallbackGameCenter);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(Manager, TheFactoryAndTheOpenerRefuseWhatTheyCannotOpen) {
  StartMenu();
  std::vector<std::string> lines;
  platform::ScopedLogSink sink(
      [&](platform::LogLevel, std::string_view tag, std::string_view text) {
        if (tag == "Dialog") lines.emplace_back(text);
      });
  auto said = [&](std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // With a template name that is not registered the factory logs the failure, returns null and
  // leaves the stack as it was.
  gm().mConfirmDialog = "NoSuchTemplate";
  EXPECT_EQ(gm().CreateNoInternetDialog(nullptr), nullptr);
  EXPECT_TRUE(said("Dialog is null"));
  EXPECT_EQ(gm().CreateSubscribeDialog(std::nullopt, nullptr, nullptr), nullptr)
      << "the newsletter's template comes with its screen";
  EXPECT_EQ(GameManager::DialogSubscribeShownCount(), 0) << "nothing opened, nothing counted";
  EXPECT_TRUE(Stack().empty());

  // A scene without an opener: the factory says so and opens nothing.
  engine::Object::Destroy(*scene().object().Get<DialogOpener>());
  rt.Frame();
  // Checked before the call, so the line found afterwards can only come from CreateLoadingDialog.
  EXPECT_FALSE(said("Dialog Opener is null"));
  EXPECT_EQ(gm().CreateLoadingDialog(std::nullopt, "t", nullptr), nullptr);
  EXPECT_TRUE(said("Dialog Opener is null"));
  EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace tw::test
