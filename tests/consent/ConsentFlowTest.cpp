// The first-run consent flow through the real scene, templates and string table, by real taps.
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "dialogs/DialogFixture.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/AgeGateScene.h"
#include "engagement/ConsentDialogs.h"
#include "engagement/views/ConsentViews.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogText.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"

namespace tw::test {
namespace {

using Country = GameConfigs::TYPE_COUNTRY_INDEX;

// Hosts the real age gate and a main menu for it to lead to. Tests tap controls of the top dialog
// and judge the outcome by the dialog stack, the name of the active scene and the stored settings.
class ConsentFlow : public DialogFixture {
 protected:
  ConsentFlow() {
    RegisterConsentTemplates();
    rt->scenes().Register("AgeGate", [](engine::Scene& s) {
      BuildAgeGateScene(s);
      engine::Object& events = s.CreateRoot("EventSystem");
      events.Add<EventSystemV2>();
      events.Add<engine::InputModule>();
      engine::Object& managers = s.CreateRoot("Managers");
      managers.Add<GameManager>();
      managers.Add<SceneController>();
      managers.Add<AudioController>();
    });
    rt->scenes().Register("MainMenu", [](engine::Scene& s) { BuildScene(s, true); });
    // These values are static and outlast a test, so each one starts again from GDPR with both
    // limits at 16.
    Country_(Country::gdpr, 16, 16);
  }

  // Ages below `under` are under age, those from `over` on are over age, and those between are mid
  // age. With 13 and 16, 14 is mid age; with 13 and 13 nobody is, and 13 is already over age.
  static void Country_(Country type, int under, int over) {
    GameConfigs::eCountryType = type;
    AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = under;
    AgeGatePolicy::RESTRICTED_AGE_OVERAGE = over;
  }
  void Online(bool online) { device.reachability->reachable = online; }

  void Start() {
    rt->scenes().LoadScene("AgeGate");
    // Of the 2.2 seconds, 1.5 go to the two waits, which leaves 0.7 for the dialog to grow.
    rt.Run(2.2);  // the settle second, the scene's first half-second wait, the dialog's growth
  }
  std::string SceneName() { return rt->scenes().activeScene()->name(); }
  // The dialogs on the age gate's stack, bottom first, by class.
  std::vector<std::string> Open() {
    std::vector<std::string> out;
    auto* gate = rt->scenes().FindObjectOfType<AgeGateScene>();
    // Once the main menu has replaced the age gate the list is empty, and `Top` gives an empty
    // string.
    if (!gate) return out;
    for (auto& d : gate->dialogs()) {
      // The stack may hold empty entries; they are passed over.
      if (!d) continue;
      if (dynamic_cast<DialogAgeGate*>(d.get()))
        out.push_back("AgeGate");
      else if (dynamic_cast<DialogInitialDisclosure*>(d.get()))
        out.push_back("Disclosure");
      else if (dynamic_cast<DialogAdvertisingConsent*>(d.get()))
        out.push_back("AdConsent");
      else if (dynamic_cast<DialogAreYouSure*>(d.get()))
        out.push_back("AreYouSure");
      else if (dynamic_cast<DialogCCPAConfirmation*>(d.get()))
        out.push_back("CCPA");
      else
        out.push_back("NoInternet");
    }
    // Any class not tested for above has been listed as `NoInternet`, so a new dialog on this
    // stack needs a branch of its own.
    return out;
  }
  std::string Top() {
    auto open = Open();
    return open.empty() ? "" : open.back();
  }
  BaseGameDialog* TopDialog() {
    auto* gate = rt->scenes().FindObjectOfType<AgeGateScene>();
    return gate ? gate->TopDialog() : nullptr;
  }
  // Taps a control of the top dialog by its path, then lets the next dialog grow.
  void Press(const std::string& path) {
    // Looked up anew for each tap, since the tap before may have put another dialog on top. A
    // failed assertion leaves only this helper; the calling test goes on with its next line.
    BaseGameDialog* top = TopDialog();
    ASSERT_NE(top, nullptr) << path;
    engine::Object* control = top->object().Find("Panel/" + path);
    ASSERT_NE(control, nullptr) << path << " on " << Top();
    Tap(*control);
    rt.Run(0.6);
  }
  void EnterAge(int age) {
    ASSERT_EQ(Top(), "AgeGate");
    // One tap per digit: 30 presses `Key3`, then `Key0`. The entry holds two digits, so larger
    // ages cannot be typed this way, and a minus sign has no key.
    for (char c : std::to_string(age)) Press(std::string("Keypad/Key") + c);
    Press("Keypad/OK");
  }
  // -99 marks a key that was never written, which tells it apart from a stored 0 or 1.
  int Stored(const char* key) { return device.settings->GetInt(key, -99); }
};

TEST_F(ConsentFlow, AnAdultInTheEuSaysYesAndReachesTheMenuWithInterestBasedAds) {
  Start();
  EnterAge(30);
  EXPECT_EQ(Top(), "Disclosure");
  Press("OK");
  EXPECT_EQ(Top(), "AdConsent");
  Press("Answers/Yes");
  // Leaves time for the last dialog to go and the menu scene to load.
  rt.Run(1.5);
  EXPECT_EQ(SceneName(), "MainMenu");
  // 1 is interest-based advertising; the next test ends with 0 for generic.
  EXPECT_EQ(Stored("KEY_AD_TYPE_SELECTION"), 1);
  EXPECT_EQ(Stored("KEY_CONSENT_ACCEPTED"), 1);
  EXPECT_EQ(AccountManager::UserAge(), 30);
  EXPECT_TRUE(AgeGatePolicy::IsSocialNetworksAvailable());
}

TEST_F(ConsentFlow, SayingNoThenChoosingGenericAdsStoresGenericAds) {
  Start();
  EnterAge(30);
  Press("OK");
  Press("Answers/No");
  // A no is not stored straight away: it leads to a second dialog, where the kind of ads is picked
  // and then submitted.
  EXPECT_EQ(Top(), "AreYouSure");
  Press("Generic");
  Press("Answers/Submit");
  rt.Run(1.5);
  EXPECT_EQ(SceneName(), "MainMenu");
  EXPECT_EQ(Stored("KEY_AD_TYPE_SELECTION"), 0);
}

// At 10 with limits of 13, the disclosure is the only dialog after the age and generic ads are
// stored. At 13 the path is as short, but interest-based ads are stored. At 14 between 13 and 16,
// a yes to advertising must be confirmed once more, and a no there leads back to the advertising
// question.
TEST_F(ConsentFlow, EachAgeAndCountryMeetsItsOwnDialogs) {
  struct Case {
    const char* name;
    Country country;
    int under, over, age;
    std::vector<std::string> answers;  // after the age entry
    std::string endsIn;                // a scene, or the dialog on top
    // The -99 of the row that ends in a dialog is never compared.
    int adType;                        // stored, when the menu is reached
  } cases[] = {
      {"a 10-year-old, limits 13", Country::coppa, 13, 13, 10, {"OK"}, "MainMenu", 0},
      {"13 where the limit is 13", Country::coppa, 13, 13, 13, {"OK"}, "MainMenu", 1},
      {"14 in a state with limits 13 and 16, no at the confirmation",
       Country::ccpa,
       13,
       16,
       14,
       {"OK", "Answers/Yes", "Answers/No"},
       "AdConsent",
       -99},
      {"14 in a state with limits 13 and 16, yes at the confirmation",
       Country::ccpa,
       13,
       16,
       14,
       {"OK", "Answers/Yes", "Answers/Yes"},
       "MainMenu",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the consent and age stored by one row would change what the next row is asked.
    device.settings->values.clear();
    Country_(c.country, c.under, c.over);
    Start();
    EnterAge(c.age);
    for (const auto& answer : c.answers) Press(answer);
    rt.Run(1.5);
    if (c.endsIn == "MainMenu") {
      EXPECT_EQ(SceneName(), "MainMenu");
      EXPECT_EQ(Stored("KEY_AD_TYPE_SELECTION"), c.adType);
    } else {
      EXPECT_EQ(Top(), c.endsIn);
    }
    // Of these rows only the first, aged 10, gets here.
    if (c.age < 13) {
      EXPECT_FALSE(AgeGatePolicy::IsSocialNetworksAvailable());
    }
  }
}

TEST_F(ConsentFlow, OfflineTheRetryDialogStaysUntilTheNetworkReturnsThenTheAgeComesFirst) {
  Online(false);
  Start();
  // Compares the whole stack and not just its top, so an age dialog waiting underneath would be
  // noticed.
  EXPECT_EQ(Open(), (std::vector<std::string>{"NoInternet"}));
  Press("OK");  // try again, still offline
  EXPECT_EQ(Top(), "NoInternet");
  Online(true);
  Press("OK");
  EXPECT_EQ(Top(), "AgeGate");
  EnterAge(40);
  EXPECT_EQ(Top(), "Disclosure");
}

TEST_F(ConsentFlow, ANetworkThatReturnsBeforeTheFirstDialogStillAsksTheAgeFirst) {
  Online(false);
  rt->scenes().LoadScene("AgeGate");
  rt.Frame();  // the first choice is made offline
  // The network is back within the opening wait, before a dialog stands. The choice made offline
  // must neither bring up the retry dialog nor skip the age.
  Online(true);
  rt.Run(2.2);
  EXPECT_EQ(Top(), "AgeGate");
}

// Consent is stored but no age. Offline this state goes straight to the menu; online it still has
// to ask.
TEST_F(ConsentFlow, AcceptedConsentWithoutAnAgeSkipsOfflineAndAsksOnline) {
  (void)device.settings->SetInt("KEY_CONSENT_ACCEPTED", 1);
  Online(false);
  Start();
  EXPECT_EQ(SceneName(), "MainMenu");

  // Nothing is reset in between, so this also shows that the offline skip did not settle the
  // matter for later starts.
  Online(true);
  Start();
  EXPECT_EQ(Top(), "AgeGate");
  EnterAge(25);
  EXPECT_EQ(Top(), "Disclosure");
}

TEST_F(ConsentFlow, TheConsentDialogsIgnoreTheBackKey) {
  Start();
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_EQ(Top(), "AgeGate");
}

TEST_F(ConsentFlow, TheAgeEntryTakesTwoDigitsAndKeepsOkOffForNoAge) {
  Start();
  auto* gate = dynamic_cast<DialogAgeGate*>(TopDialog());
  ASSERT_NE(gate, nullptr);
  for (const char* key : {"Keypad/Key1", "Keypad/Key2", "Keypad/Key3"}) Press(key);
  // The third digit is dropped; it neither extends the entry nor pushes out the first.
  EXPECT_EQ(gate->entry(), "12");
  EXPECT_EQ(ShownText(gate->ageInput.get()), "12");
  Press("Keypad/Delete");
  // Delete empties the whole entry, not just its last digit.
  EXPECT_EQ(gate->entry(), "");
  EXPECT_FALSE(gate->okButton->interactable());
  EXPECT_FALSE(gate->deleteButton->interactable());
  // A zero is an entry but not an age: there is something to delete, yet nothing to confirm.
  for (const char* entry : {"0", "00"}) {
    gate->ClearValueFromInputField();
    for (const char* c = entry; *c; ++c) gate->AddValueToInputField(*c - '0');
    // Unlike `Press`, these direct calls run no frames, so one is run before the buttons are read.
    rt.Frame();
    EXPECT_FALSE(gate->okButton->interactable()) << entry;
    EXPECT_TRUE(gate->deleteButton->interactable()) << entry;
  }
  gate->ClearValueFromInputField();
  gate->AddValueToInputField(0);
  gate->AddValueToInputField(7);  // "07"
  rt.Frame();
  // The number counts and not its spelling: `07` is 7.
  EXPECT_TRUE(gate->okButton->interactable());
}

TEST_F(ConsentFlow, EveryKeyThatAnAgeAndCountryCanAskForIsInTheStringTable) {
  using Age = GameConfigs::TYPE_AGE;
  struct Case {
    Country country;
    int under, over;
  } countries[] = {{Country::gdpr, 16, 16}, {Country::coppa, 13, 13}, {Country::ccpa, 13, 16}};
  // For limits of 13 and 16 the ages tried are 12, 13 and 16. Where both limits are 16 they are
  // 15, 16 and 16, so mid age never comes up.
  for (const auto& c : countries) {
    Country_(c.country, c.under, c.over);
    // Under, mid (where the country has one) and over age.
    for (int age : {c.under - 1, c.under, c.over}) {
      (void)device.settings->SetInt("KEY_USER_AGE", age);
      const std::string a = AgeSuffix(AccountManager::AgeType());
      const std::string k = AdvertisingCountrySuffix(c.country);
      const std::string ak = a + k;
      // These functions take no arguments and read the country and the stored age, so the keys
      // must be built after both are set.
      std::vector<std::string> keys = {DialogInitialDisclosure::BodyKey(),
                                       DialogAdvertisingConsent::TitleKey(),
                                       "LEGAL_AD_TYPE_SELECTION_TITLE" + k};
      // Under age gets no advertising question, so no body text is needed for it. The titles do
      // not vary with age and are checked for everyone.
      if (AccountManager::AgeType() != Age::underage)
        keys.insert(keys.end(),
                    {DialogAdvertisingConsent::BodyKey(), "LEGAL_AD_TYPE_SELECTION_BODY" + ak});
      // Only mid age meets the extra confirmation.
      if (AccountManager::AgeType() == Age::midage)
        keys.insert(keys.end(), {"LEGAL_AD_IMPROVEMENT_CONFIRMATION_TITLE" + k,
                                 "LEGAL_AD_IMPROVEMENT_CONFIRMATION_BODY" + ak});
      for (const std::string& key : keys)
        EXPECT_TRUE(Utility::MyLocalizationManager::CheckKey(key)) << key;
    }
  }
}

TEST_F(ConsentFlow, WithdrawingConsentClearsItAndLeavesANoticeTitledInCapitals) {
  (void)device.settings->SetInt("KEY_CONSENT_ACCEPTED", 1);
  Utility::MyLocalizationManager::LoadLanguage(Utility::ELanguage::Russian);
  StartMenu("MainMenu");
  BaseGameDialog* withdraw =
      gm().DIALOG_OPENER()->OpenDialog("DialogWithdrawConsent", CustomData{});
  ASSERT_NE(withdraw, nullptr);
  rt.Run(0.6);
  // `Press` looks for its dialog in the age gate scene, which is not loaded here, so the control
  // is tapped directly.
  Tap(*withdraw->object().Find("Panel/Answers/Yes"));
  rt.Run(0.6);
  EXPECT_FALSE(GameConfigs::ConsentAccepted());
  // A stored 0, not a deleted key, which would read as -99.
  EXPECT_EQ(Stored("KEY_CONSENT_ACCEPTED"), 0);
  auto* notice = dynamic_cast<DialogConfirmation*>(scene().TopDialog());
  ASSERT_NE(notice, nullptr);
  // Cyrillic letters take two bytes each in UTF-8, so capitals made byte by byte as for ASCII
  // would not give this title.
  EXPECT_EQ(ShownText(notice->txtTitle.get()), "ОТОЗВАТЬ СОГЛАСИЕ");
  EXPECT_FALSE(notice->btnOK->activeSelf());
  // Neither the back key nor anything else takes the notice away.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  // The same object, so the notice was not closed and opened again.
  EXPECT_EQ(scene().TopDialog(), notice);
}

// `COPPA` in an advertising key belongs to the country `ccpa`, but in a disclosure key to `coppa`,
// whose advertising keys say `ROW`. A suffix of one family must not be used to build a key of the
// other.
TEST(ConsentKeys, TheTwoFamiliesNameTheCountriesDifferently) {
  FakeDevice device;
  // With these limits 30 is over age and 14 is mid age, which gives the two age words in the keys
  // below.
  AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = 13;
  AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 16;
  (void)device.settings->SetInt("KEY_USER_AGE", 30);
  GameConfigs::eCountryType = Country::ccpa;
  EXPECT_EQ(DialogInitialDisclosure::BodyKey(), "LEGAL_DISCLOSURE_BODY_OVERAGE_CCPA_GP");
  EXPECT_EQ(DialogAdvertisingConsent::BodyKey(), "LEGAL_AD_IMPROVEMENT_BODY_OVERAGE_COPPA");
  GameConfigs::eCountryType = Country::coppa;
  EXPECT_EQ(DialogInitialDisclosure::BodyKey(), "LEGAL_DISCLOSURE_BODY_OVERAGE_COPPA_GP");
  EXPECT_EQ(DialogAdvertisingConsent::TitleKey(), "LEGAL_AD_IMPROVEMENT_TITLE_ROW");
  (void)device.settings->SetInt("KEY_USER_AGE", 14);
  EXPECT_EQ(DialogAdvertisingConsent::BodyKey(), "LEGAL_AD_IMPROVEMENT_BODY_MIDAGE_ROW");
  Utility::MyLocalizationManager::Reset();
}

TEST(AgeGatePolicyRules, AgesAboveTheMaximumAreRefusedAndAnUnknownAgeAllowsBoth) {
  FakeDevice device;
  EXPECT_FALSE(AgeGatePolicy::IsValidAge(201));
  // A refused age must leave no policy behind, so the key itself is looked for. Reading the
  // permission could not tell a missing value from a stored one.
  EXPECT_FALSE(device.settings->HasKey("key_socialnetworks_available"));
  EXPECT_TRUE(AgeGatePolicy::IsValidAge(12));
  EXPECT_FALSE(AgeGatePolicy::IsSocialNetworksAvailable());
  EXPECT_FALSE(AgeGatePolicy::IsAdsAvailable());
  // -1 stands for the unknown age. Both permissions were off just before, so the change to on
  // comes from this call.
  AgeGatePolicy::SetUserPolicyByAge(-1);
  EXPECT_TRUE(AgeGatePolicy::IsSocialNetworksAvailable());
  EXPECT_TRUE(AgeGatePolicy::IsAdsAvailable());
}

}  // namespace
}  // namespace tw::test
