// The in-game reward behaviours, their dialogs and the character chooser, hosted in a scene of
// their own beside a real play-session driver whose core runs the cartridge: the behaviours read
// and write the console's work RAM, ask before the ad, and grant only when the ad finishes.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "dialogs/DialogFixture.h"
#include "emulation/CindralManager.h"
#include "emulation/GameSave.h"
#include "emulation/PlayFixture.h"
#include "engagement/AdsManager.h"
#include "engagement/DialogChooseCharacter.h"
#include "engagement/DialogRewards.h"
#include "engagement/InGameAdsBehaviour.h"
#include "engagement/InGameAdsFeature.h"
#include "engagement/RQV2Behaviour.h"
#include "engagement/RQVBehaviour.h"
#include "engagement/views/RewardViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/MyImageLoader.h"
#include "frame/TemplateRegistry.h"

namespace tw::test {
namespace {

using platform::AdsShowResult;
using Utility::ELanguage;
using Utility::MyLocalizationManager;

// Every placement is ready; an ad ends when the test says how.
class ScriptedRewardAds final : public platform::AdsService {
 public:
  void Initialize(const std::string&, bool) override {}
  bool IsInitialized() const override { return true; }
  void SetDebugMode(bool) override {}
  void SetMetaData(const std::string&, const std::map<std::string, std::string>&) override {}
  bool IsReady(const std::string&) const override { return true; }
  // Only notes the placement. The ad stays open until the test calls Finish, so a test can look at
  // the state between the two.
  void Show(const std::string& placement) override { shown.push_back(placement); }
  void AddListener(platform::AdsListener* l) override { listeners.insert(l); }
  void RemoveListener(platform::AdsListener* l) override { listeners.erase(l); }
  bool BannerIsLoaded() const override { return false; }
  void BannerShow(const std::string&, platform::BannerOptions) override {}
  void BannerHide(bool) override {}
  void BannerSetPosition(platform::BannerPosition) override {}
  void BannerSetParams(bool, int) override {}
  platform::BannerState Banner() const override { return {}; }
  void BannerClicked() override {}
  void Poll() override {}
  void Finish(AdsShowResult result) {
    // Goes through a copy, because a listener may remove itself while it is being told, and that
    // would break a loop over the set itself.
    for (auto* l : std::set(listeners)) l->OnAdsDidFinish("rewardedVideo", result);
  }
  std::vector<std::string> shown;
  // The listeners are not owned: each has to take itself out before it is destroyed. Being a set,
  // it tells a listener that was added twice only once.
  std::set<platform::AdsListener*> listeners;
};

// A behaviour whose button configuration the test writes.
class ConfiguredBehaviour final : public InGameAdsBehaviour {
 public:
  explicit ConfiguredBehaviour(std::string config) : config_(std::move(config)) {}
  // Only the source of the configuration is replaced; what happens to the text afterwards is the
  // base class's own code.
  void LoadConfigs() override { ConfigsButtons = config_; }

 private:
  std::string config_;
};

class Rewards : public ::testing::Test {
 protected:
  // Builds the surroundings from the outside in: the device's services, then texts and templates,
  // then the input and managers that outlive a scene, and last the scene under test. Later steps
  // look up earlier ones, so moving one can leave a manager without its service.
  Rewards() {
    device.fake.device().resources = std::make_unique<platform::desktop::AssetResources>(
        platform::desktop::FindAssetsFolder(std::nullopt).value_or("assets"));
    auto ads = std::make_unique<ScriptedRewardAds>();
    // The plain pointer is taken before ownership moves to the device, and stays good for as long
    // as the device keeps this service.
    scripted = ads.get();
    device.fake.device().ads = std::move(ads);
    MyLocalizationManager::Reset();
    MyLocalizationManager::LoadLanguage(ELanguage::English);
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
    GameConfigs::selectedRomName = "ROMs/R_EN";
    RegisterFrameTemplates();
    RegisterRewardTemplates();
    engine::Canvas::SetScreenSize(screen);
    // Input is polled in its own phase of each frame.
    rt->inputPhase.Add([this] { input.Update(); });
    // Objects in the persistent scene stay when another scene is loaded, so the event system and
    // the managers survive the change from Boot to Rewards.
    auto& kept = rt->scenes().persistentScene();
    engine::Object& events = kept.CreateRoot("EventSystem");
    events.Add<EventSystemV2>();
    events.Add<engine::InputModule>();
    // An empty scene gives the managers something to start in before the real one is loaded.
    rt->scenes().Register("Boot", [](engine::Scene&) {});
    // This only registers the builder; it runs when the scene is loaded further down, after the
    // managers exist.
    rt->scenes().Register("Rewards", [](engine::Scene& s) {
      engine::Object& canvas = s.CreateRoot("Canvas");
      canvas.tag = "Canvas";
      canvas.Add<engine::Canvas>();
      canvas.Add<engine::CanvasScaler>();
      canvas.Add<MenuScene>();
      canvas.Add<DialogOpener>();
      canvas.Add<InGameAdsFeature>();
      engine::Object& backdrop = canvas.AddChild("Backdrop");
      backdrop.rect().Fill();
      backdrop.Add<engine::Image>().SetColor(engine::Theme::Get().colors.panelLight);
      // The backdrop fills the whole canvas, so it must not take part in hit tests or it could
      // catch taps.
      backdrop.Get<engine::Image>()->raycastTarget = false;
      s.CreateRoot("CindralManager").Add<CindralManager>();
    });
    rt->scenes().LoadScene("Boot");
    engine::Object& managers = kept.CreateRoot("Managers");
    managers.Add<GameManager>();
    managers.Add<SceneController>();
    managers.Add<AudioController>();
    kept.CreateRoot("AccountManager").Add<AccountManager>();
    engine::Object& adsObject = kept.CreateRoot("Ads");
    // The right side of an assignment is evaluated first, so the controller is added to the object
    // before the manager that will point to it.
    adsObject.Add<AdsManager>().rewardedVideoController =
        &adsObject.Add<AdsRewardedVideoController>();
    rt->scenes().LoadScene("Rewards");
    // Gives the driver and the managers time to come up before the first test line runs.
    rt.Run(1.1);
  }

 public:
  // The scenes go first, while the device and the texts they use still exist. The localizer and
  // the loading dialog are static and would otherwise carry over into the next test.
  ~Rewards() override {
    rt->scenes().UnloadAll();
    engine::Theme::SetLocalizer(nullptr);
    GameManager::mLoadingDialog.reset();
  }

 protected:
  // Looked up anew on each call and used without a null check, so it may be called only while the
  // Rewards scene is loaded.
  CindralManager& driver() { return *rt->scenes().FindObjectOfType<CindralManager>(); }
  InGameAdsFeature& feature() { return *rt->scenes().FindObjectOfType<InGameAdsFeature>(); }
  BaseGameScene& scene() { return *SceneController::instance()->CurrentGameScene(); }
  BaseGameDialog* Top() { return scene().TopDialog(); }
  std::vector<std::string> Stack() {
    std::vector<std::string> out;
    for (auto& d : scene().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }
  static std::vector<std::string> Texts(engine::Object& o) {
    std::vector<engine::Text*> found;
    o.GetAllInChildren(found);
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto* t : found) out.push_back(t->text());
    return out;
  }
  // Whether the top dialog shows the text of `key`, formatted with `arg` when given.
  bool TopSays(std::string_view key, std::string_view arg = {}) {
    BaseGameDialog* top = Top();
    if (!top) return false;
    // Compares with the text of the loaded language and not with a literal, so a check names its
    // key and survives a change of wording.
    std::string want = MyLocalizationManager::LoadKey(key);
    // The text must contain "{0}". Without it, find gives npos and replace throws, so pass an
    // argument only for keys that have the placeholder.
    if (!arg.empty()) want.replace(want.find("{0}"), 3, arg);
    auto texts = Texts(top->object());
    return std::find(texts.begin(), texts.end(), want) != texts.end();
  }
  void Tap(engine::Object& control) {
    // The layout runs first because the tap aims at the control's world rectangle, which may be
    // stale after a dialog has just opened.
    engine::UiLayout::Run(rt->scenes(), screen);
    const engine::Vec2 at = control.rect().world.Center();
    auto* events = engine::EventSystem::current();
    events->Inject({0, engine::PointerEvent::Phase::Down, at});
    rt.Frame();
    events->Inject({0, engine::PointerEvent::Phase::Up, at});
    rt.Frame();
    // Long enough for a dialog to open or close as a result, so the caller can look at the stack
    // at once.
    rt.Run(0.6);
  }
  void TapInTop(std::string_view name) {
    // Failing here ends only this helper; the calling test carries on without the tap.
    ASSERT_NE(Top(), nullptr) << name;
    engine::Object* control = Top()->object().FindDeep(name);
    ASSERT_NE(control, nullptr) << name;
    Tap(*control);
  }
  // Opens the rewards list of the feature's behaviour.
  DialogRewards* OpenRewards() {
    // Null when the opener gives no dialog of this type. The pointer is good only until the dialog
    // is closed, so reopen the list after CloseAllDialog.
    auto* d = dynamic_cast<DialogRewards*>(
        gm().DIALOG_OPENER()->OpenDialog("DialogRewards", CustomData{}));
    rt.Run(0.5);
    return d;
  }
  GameManager& gm() { return *GameManager::instance(); }
  int Value(uint32_t address) { return driver().GetValueAtAddress(address, true, false); }
  void SetValue(uint32_t address, int value) {
    driver().SetValueAtAddress(address, static_cast<uint32_t>(value), true);
  }
  // A granted reward marks the session through this flag, so the tests also use it to show that a
  // refusal left no trace.
  bool Cheated() { return GameSave::Instance()->CheatEnabled; }

  // Declared before the runtime and so destroyed after it, since the scenes use the device until
  // they are gone.
  PlayDevice device;
  ScriptedRewardAds* scripted = nullptr;
  SteppedRuntime rt;
  engine::InputManager input;
  engine::Vec2 screen{1280, 720};
};

TEST_F(Rewards, TheBaseBehaviourOffersNothingAndItsWatchesEnd) {
  // Called with the driver alone, Init provides a behaviour without any buttons here; most other
  // tests hand in their own.
  feature().Init(&driver());
  ASSERT_NE(feature().behaviour(), nullptr);
  EXPECT_EQ(feature().GetConfigButtons(), "");
  feature().StartEventShowInterstitialAdsOnEndLevel();
  feature().StartEventSetEasyLevelOnLaunchGame();
  // Both watches were started on a behaviour that has nothing to watch, and running on must leave
  // the end-level flag down.
  rt.Run(0.1);
  feature().OnButtonClick(0);
  DialogRewards* list = OpenRewards();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->buttons.empty());
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
}

TEST_F(Rewards, AnEmptyOrMalformedButtonConfigurationListsWhatItCanAndNeverCrashes) {
  struct Case {
    const char* config;
    size_t buttons;
  };
  // Entries are looked up by position from "0" on, so an object holding only "1" lists nothing. An
  // entry that is not a string gives no button, but a missing sprite, or no sprite path at all,
  // still gives one with its text.
  const Case cases[] = {
      {"", 0},
      {"not json", 0},
      {"[\"_AP_MORE_LIFE,UI/Reward_MC\"]", 0},
      {R"({"0": 5})", 0},
      {R"({"1": "_AP_MORE_LIFE,UI/Reward_MC"})", 0},
      {R"({"0": "_AP_MORE_LIFE"})", 1},
      {R"({"0": "_AP_MORE_LIFE,UI/NoSuchSprite"})", 1},
      {R"({"0": "_AP_MORE_LIFE,UI/Reward_MC", "1": {"x": 1}})", 1},
      {R"({"0":"_DIALOG_REWARDS_MC,UI/Reward_MC","1":"_DIALOG_REWARDS_MSA,UI/Reward_MSA"})", 2}};
  for (const Case& c : cases) {
    // Each case replaces the behaviour of the one before, and the list opened next must reflect
    // the new configuration.
    feature().Init(std::make_unique<ConfiguredBehaviour>(c.config), &driver());
    DialogRewards* list = OpenRewards();
    ASSERT_NE(list, nullptr) << c.config;
    EXPECT_EQ(list->buttons.size(), c.buttons) << c.config;
    scene().CloseAllDialog("");
    // The old list has to be gone before the next case opens its own.
    rt.Run(0.6);
  }
}

TEST_F(Rewards, TheRewardTilesShowTheirTextAndSpriteAndHandOnTheirPosition) {
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  // Any state other than the action phase would do; the list itself still opens, and only the
  // press on a tile is refused.
  SetValue(RQVBehaviour::addressState, 3);
  DialogRewards* list = OpenRewards();
  ASSERT_EQ(list->buttons.size(), 2u);
  // Comparing the whole vector also proves that the tile carries one text and no more.
  EXPECT_EQ(Texts(*list->buttons[0]),
            std::vector<std::string>{MyLocalizationManager::LoadKey("_DIALOG_REWARDS_MC")});
  auto* loader = list->buttons[1]->FindDeep("Image")->Get<MyImageLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->loaded());
  EXPECT_EQ(loader->heldPath(), "UI/Reward_MSA");
  // Outside the action phase the tile's press says so and changes nothing.
  Tap(*list->buttons[0]);
  EXPECT_TRUE(TopSays("_MORE_LIVES_ACTION_PHASE_REQUIRED"));
  EXPECT_TRUE(scripted->shown.empty());
  // The notes.
  scene().CloseAllDialog("");
  rt.Run(0.6);
  // The earlier pointer died with the closed dialog, so the list is opened again.
  list = OpenRewards();
  TapInTop("Info");
  EXPECT_TRUE(TopSays("_DIALOG_REWARDS_NOTES_CONTENT"));
}

TEST_F(Rewards, ARefusedRewardSaysWhyAndChangesNothing) {
  struct Case {
    int state, round, continues, specials, button;
    const char* says;
  };
  // Each row breaks one condition and leaves the others good. State 21 misses the action phase 22;
  // 5 continues are at the limit and 9 beyond it, so the check cannot be a plain comparison for
  // equality; round 7 bars the special attack although 2 are held; 5 special attacks are at their
  // own limit.
  const Case cases[] = {
      {21, 1, 2, 2, 0, "_MORE_LIVES_ACTION_PHASE_REQUIRED"},
      {22, 1, 5, 2, 0, "_DIALOG_REWARDS_REACHEDLIMIT"},
      {22, 1, 9, 2, 0, "_DIALOG_REWARDS_REACHEDLIMIT"},
      {22, 7, 2, 2, 1, "_DIALOG_REWARDS_DISABLE_SA"},
      {22, 1, 2, 5, 1, "_DIALOG_REWARDS_REACHEDLIMIT"},
  };
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  // Memory is written before the press because the behaviour decides from what it reads there at
  // that moment.
  for (const Case& c : cases) {
    SetValue(RQVBehaviour::addressState, c.state);
    SetValue(RQVBehaviour::addressRound, c.round);
    SetValue(RQVBehaviour::kContinueAddress, c.continues);
    // This counter is a single byte, unlike the others, so it is written and read with the byte
    // calls.
    driver().SetByteAtAddress(RQVBehaviour::kSpecialAttackAddress,
                              static_cast<uint32_t>(c.specials));
    feature().OnButtonClick(c.button);
    rt.Run(0.5);
    EXPECT_TRUE(TopSays("_DIALOG_REWARDS_ERROR")) << c.says;
    EXPECT_TRUE(TopSays(c.says)) << c.says;
    // Both counters are read back, whichever button was pressed, to catch a write to the wrong
    // one.
    EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), c.continues);
    EXPECT_EQ(driver().GetByteAtAddress(RQVBehaviour::kSpecialAttackAddress), c.specials);
    scene().CloseAllDialog("");
    rt.Run(0.6);
  }
  // A position without a reward only logs.
  SetValue(RQVBehaviour::addressState, 22);
  // The state is a valid one here, so it is the unknown position alone that stops the press.
  feature().OnButtonClick(7);
  rt.Run(0.5);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(scripted->shown.empty());
  EXPECT_FALSE(Cheated());
}

TEST_F(Rewards, AContinueIsGrantedOnlyWhenTheAdFinishes) {
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  SetValue(RQVBehaviour::addressState, 22);
  // Two is below the limit of 5, so the behaviour asks its question and does not refuse.
  SetValue(RQVBehaviour::kContinueAddress, 2);
  DialogRewards* list = OpenRewards();
  // Declining the question changes nothing.
  Tap(*list->buttons[0]);
  ASSERT_TRUE(TopSays("_DIALOG_REWARDS_MC_CONTENT"));
  // Only the question closes; the list stays below it, which is why its tile can be tapped again.
  TapInTop("Negative");
  EXPECT_TRUE(scripted->shown.empty());
  EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), 2);
  // Accepted, the ad plays; skipped, nothing is granted.
  Tap(*list->buttons[0]);
  TapInTop("Positive");
  ASSERT_EQ(scripted->shown, std::vector<std::string>{"rewardedVideo"});
  // The ad has started but not ended, and the memory must still be untouched.
  EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), 2);
  scripted->Finish(AdsShowResult::Skipped);
  rt.Run(0.6);
  EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), 2);
  EXPECT_FALSE(Cheated());
  // Watched to the end: one more continue, the session marked, and the notice says how many.
  Tap(*list->buttons[0]);
  TapInTop("Positive");
  scripted->Finish(AdsShowResult::Finished);
  rt.Run(0.6);
  EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), 3);
  EXPECT_TRUE(Cheated());
  // The notice is filled in with the new total, 2 + 1 = 3, and not with the amount added.
  EXPECT_TRUE(TopSays("_DIALOG_REWARDS_MC_DONE", "3"));
}

TEST_F(Rewards, AnAnswerThatComesAfterTheBehaviourWentDoesNothing) {
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  SetValue(RQVBehaviour::addressState, 22);
  SetValue(RQVBehaviour::kContinueAddress, 1);
  feature().OnButtonClick(0);
  rt.Run(0.5);
  ASSERT_TRUE(TopSays("_DIALOG_REWARDS_MC_CONTENT"));
  // The title's behaviour is replaced while the question is up: its yes asks for no ad.
  feature().Init(&driver());
  // The question outlives the behaviour that opened it, so its answer reaches a callback whose
  // owner is gone and must be dropped there.
  TapInTop("Positive");
  EXPECT_TRUE(scripted->shown.empty());
  // Nor does an ad that finishes after the behaviour went grant anything.
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  // State 22 and the single continue are still in memory, so the new behaviour can ask straight
  // away.
  feature().OnButtonClick(0);
  rt.Run(0.5);
  TapInTop("Positive");
  ASSERT_EQ(scripted->shown.size(), 1u);
  // This time the exchange happens between the start of the ad and its end, the second moment at
  // which a late callback could write.
  feature().Init(&driver());
  scripted->Finish(AdsShowResult::Finished);
  rt.Run(0.6);
  EXPECT_EQ(Value(RQVBehaviour::kContinueAddress), 1);
  EXPECT_FALSE(Cheated());
}

TEST_F(Rewards, ASpecialAttackOfflineWaitsForTheRetry) {
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  SetValue(RQVBehaviour::addressState, 22);
  // Round 3 allows the special attack; round 7 would be refused before any question.
  SetValue(RQVBehaviour::addressRound, 3);
  driver().SetByteAtAddress(RQVBehaviour::kSpecialAttackAddress, 1);
  device.fake.reachability->reachable = false;
  feature().OnButtonClick(1);
  rt.Run(0.5);
  ASSERT_TRUE(TopSays("_DIALOG_REWARDS_MSA_CONTENT"));
  // The yes is taken, but without a connection it leads to the notice and not to an ad.
  TapInTop("Positive");
  EXPECT_TRUE(scripted->shown.empty());
  ASSERT_TRUE(TopSays("_DIALOG_TITLE_NO_INTERNET"));
  device.fake.reachability->reachable = true;
  // The same button name now belongs to the notice, where it means trying again.
  TapInTop("Positive");
  // Exactly one ad: the attempt made offline left nothing queued behind it.
  ASSERT_EQ(scripted->shown.size(), 1u);
  scripted->Finish(AdsShowResult::Finished);
  rt.Run(0.6);
  EXPECT_EQ(driver().GetByteAtAddress(RQVBehaviour::kSpecialAttackAddress), 2);
  EXPECT_TRUE(TopSays("_DIALOG_REWARDS_MSA_DONE", "2"));
}

TEST_F(Rewards, TheEndOfARoundAndTheFirstStageAreWatchedUntilStopped) {
  feature().Init(std::make_unique<RQVBehaviour>(), &driver());
  SetValue(RQVBehaviour::addressState, 20);
  // Any value other than 0 would do; it makes the later write of 0 visible.
  SetValue(RQVBehaviour::kEasyAddress, 9);
  feature().StartEventShowInterstitialAdsOnEndLevel();
  feature().StartEventSetEasyLevelOnLaunchGame();
  // State 20 is neither a cleared round nor the first stage, so both watches run on without
  // acting.
  rt.Run(3.5);
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
  SetValue(RQVBehaviour::addressState, RQVBehaviour::kRoundCleared);
  // Just over a second is enough for the watch to see the new state; the same wait follows each
  // change below.
  rt.Run(1.1);
  EXPECT_TRUE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
  SetValue(RQVBehaviour::addressState, RQVBehaviour::kFirstStage);
  rt.Run(1.1);
  // Leaving the cleared state lowers the flag again, which makes it ready for the next round's
  // end.
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
  EXPECT_EQ(Value(RQVBehaviour::kEasyAddress), 0);
  // The easy stage is set once: the watch has ended.
  SetValue(RQVBehaviour::kEasyAddress, 9);
  // The game is still in the first stage, so a watch that was still running would write 0 again in
  // this time.
  rt.Run(2.1);
  EXPECT_EQ(Value(RQVBehaviour::kEasyAddress), 9);
  // Stopped, the end-level watch no longer follows the game.
  feature().StopEventShowInterstitialAdsOnEndLevel();
  // The same state raised the flag earlier; now that the watch is stopped it must stay down.
  SetValue(RQVBehaviour::addressState, RQVBehaviour::kRoundCleared);
  rt.Run(2.1);
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
}

TEST_F(Rewards, TheSequelWatchesTheRoundNumberAndEasesTheFirstRound) {
  feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
  SetValue(RQV2Behaviour::kRoundAddress, 1);
  feature().StartEventShowInterstitialAdsOnEndLevel();
  feature().StartEventSetEasyLevelOnLaunchGame();
  rt.Run(3.5);
  // The sequel eases the first round by writing 2, where the other behaviour writes 0 to its own
  // address.
  EXPECT_EQ(Value(RQV2Behaviour::kEasyAddress), 2);
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
  // Here it is the change from round 1 to round 2 that counts as the end of a level, and not a
  // state of its own.
  SetValue(RQV2Behaviour::kRoundAddress, 2);
  rt.Run(1.1);
  EXPECT_TRUE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
  // The cast holds because this test handed Init that very type.
  EXPECT_EQ(static_cast<RQV2Behaviour*>(feature().behaviour())->currentRound, 2);
  rt.Run(1.1);
  // The round has not changed since the last look, so the flag falls by itself: it marks the
  // change and does not last for the whole round.
  EXPECT_FALSE(feature().IsAlreadyShowInterstitialAdsOnEndLevel());
}

TEST_F(Rewards, SwitchingCharacterOffersTheOthersAndWritesThePickOnceTheAdFinishes) {
  feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
  SetValue(RQV2Behaviour::addressState, RQV2Behaviour::kActionPhase);
  // The value in memory is twice the position in the chooser: 4 belongs to entry 2, which is
  // therefore the one hidden below.
  SetValue(RQV2Behaviour::addressChar, 4);
  DialogRewards* list = OpenRewards();
  ASSERT_EQ(list->buttons.size(), 2u);
  Tap(*list->buttons[1]);
  auto* chooser = dynamic_cast<DialogChooseCharacter*>(Top());
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->Chars.size(), 4u);
  std::vector<bool> shown;
  for (auto& c : chooser->Chars) shown.push_back(c->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
  // The pick closes the chooser (which then goes away), then asks.
  engine::Ref<DialogChooseCharacter> held = chooser;
  Tap(*chooser->Chars[3]);
  EXPECT_TRUE(!held || !held->IsOpen());
  ASSERT_TRUE(TopSays("_RQV2_CHEAT_SWITCH_CHARACTER_CONFIRM",
                      MyLocalizationManager::LoadKey("_CHARACTER_GRANITE")));
  // Picking only leads to the question; memory keeps the old character until the ad has finished.
  EXPECT_EQ(Value(RQV2Behaviour::addressChar), 4);
  TapInTop("Positive");
  scripted->Finish(AdsShowResult::Finished);
  rt.Run(0.6);
  // Entry 3 was picked, and 3 * 2 = 6 is what gets written.
  EXPECT_EQ(Value(RQV2Behaviour::addressChar), 6);
  EXPECT_TRUE(TopSays("_RQV2_CHEAT_SWITCH_CHARACTER_DONE",
                      MyLocalizationManager::LoadKey("_CHARACTER_GRANITE")));
}

TEST_F(Rewards, AnExtraLifeOfTheSequelStopsAtItsCap) {
  feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
  SetValue(RQV2Behaviour::addressState, RQV2Behaviour::kActionPhase);
  // One below the cap of 5, so the first reward is granted and the second press is refused.
  SetValue(RQV2Behaviour::kLifeAddress, 4);
  feature().OnButtonClick(0);
  rt.Run(0.5);
  ASSERT_TRUE(TopSays("_DIALOG_IN_GAME_ADS_CONTENT"));
  TapInTop("Positive");
  scripted->Finish(AdsShowResult::Finished);
  rt.Run(0.6);
  EXPECT_EQ(Value(RQV2Behaviour::kLifeAddress), 5);
  EXPECT_TRUE(TopSays("_DIALOG_IN_GAME_ADS_REWARDED", "5"));
  scene().CloseAllDialog("");
  rt.Run(0.6);
  feature().OnButtonClick(0);
  rt.Run(0.5);
  EXPECT_TRUE(TopSays("_DIALOG_REWARDS_REACHEDLIMIT"));
  // The refusal comes before the question, so no second ad was asked for.
  EXPECT_EQ(scripted->shown.size(), 1u);
}

TEST_F(Rewards, TheChooserTakesAnyCustomDataAndACharacterTheTitleLacksIsIgnored) {
  struct Case {
    CustomData data;
    std::vector<bool> shown;
  };
  // The text names the entry to hide. It has to be a number as a whole, so "2x" hides nothing
  // although it starts with a valid one; numbers outside 0 to 3 and no data at all also leave all
  // four showing.
  const Case cases[] = {
      {std::string("2"), {true, true, false, true}},  {std::string("0"), {false, true, true, true}},
      {std::string("9"), {true, true, true, true}},   {std::string("-1"), {true, true, true, true}},
      {std::string("two"), {true, true, true, true}}, {std::string("2x"), {true, true, true, true}},
      {std::string(""), {true, true, true, true}},    {std::nullopt, {true, true, true, true}}};
  for (const Case& c : cases) {
    auto* chooser = dynamic_cast<DialogChooseCharacter*>(
        gm().DIALOG_OPENER()->OpenDialog("DialogChooseCharacter", c.data));
    ASSERT_NE(chooser, nullptr);
    std::vector<bool> shown;
    for (auto& ch : chooser->Chars) shown.push_back(ch->activeSelf());
    EXPECT_EQ(shown, c.shown) << c.data.value_or("(none)");
    scene().CloseAllDialog("");
    rt.Run(0.6);
  }
  feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
  auto* sequel = static_cast<RQV2Behaviour*>(feature().behaviour());
  // The four characters are stored as 0, 2, 4 and 6. So 8 is one past the last, 1 falls between
  // two, and -2 lies before the first; none may open a question.
  for (int value : {8, 1, -2}) sequel->OnChoosedCharCallback(value);
  rt.Run(0.5);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(Rewards, TheDialogsFitInEveryLanguageAndAreDrawn) {
  feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
  std::filesystem::create_directories("shots");
  // The chooser is measured with entry 1 hidden, as it would be for a player who already has that
  // character.
  const std::pair<const char*, CustomData> dialogs[] = {
      {"DialogRewards", CustomData{}}, {"DialogChooseCharacter", std::string("1")}};
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // The member is changed and not a local copy, so the canvas and each later layout run use the
    // same size.
    screen = {static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(screen);
    for (ELanguage language :
         {ELanguage::English, ELanguage::French, ELanguage::Italian, ELanguage::German,
          ELanguage::Spanish, ELanguage::Br_Portuguese, ELanguage::Russian}) {
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      const std::string lang(Utility::LanguageName(language));
      for (const auto& [name, data] : dialogs) {
        // The behaviour decides which tiles the list holds. German gets the sequel's instead, so
        // that the texts of both titles are measured and drawn at least once.
        feature().Init(std::make_unique<RQVBehaviour>(), &driver());
        if (std::string_view(name) == "DialogRewards" && language == ELanguage::German)
          feature().Init(std::make_unique<RQV2Behaviour>(), &driver());
        BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(name, data);
        ASSERT_NE(d, nullptr) << name;
        rt.Run(0.5);
        // The boxes read below come from this layout run; without it they could belong to the size
        // before.
        engine::UiLayout::Run(rt->scenes(), screen);
        std::vector<engine::Text*> texts;
        d->object().GetAllInChildren(texts);
        for (engine::Text* t : texts) {
          const std::string where = lang + " " + name + " \"" + t->text() + "\"";
          // Keys start with an underscore, so a text that does so is one the language's table does
          // not have.
          EXPECT_FALSE(!t->text().empty() && t->text()[0] == '_') << "raw key: " << where;
          const engine::Rect box = t->object().rect().world;
          float used = 0, height = 0;
          // Breaks the text into lines at the width of its box, as drawing would, and gives the
          // size of each.
          for (auto& line : t->Layout(box.w, box.h, t->object().rect().unitScale, &used)) {
            // One unit of slack absorbs rounding in the measured widths; the height check allows
            // the same.
            EXPECT_LE(line.width, box.w + 1.f) << "too wide: " << where;
            height += line.height;
          }
          EXPECT_LE(height, box.h + 1.f) << "too tall: " << where;
        }
        // All seven languages are measured, but only these three are saved as pictures.
        if (language == ELanguage::English || language == ELanguage::German ||
            language == ELanguage::Russian) {
          auto& renderer = (*window)->renderer();
          engine::UiRenderer::DrawAll(renderer, rt->scenes());
          renderer.Present();
          // Skipping six characters drops "Dialog" from the name, so "DialogRewards" is saved
          // under shots/rewards-Rewards- followed by language and size.
          auto saved = engine::SavePng(renderer, "shots/rewards-" + std::string(name + 6) + "-" +
                                                     lang + "-" + std::to_string(w) + "x" +
                                                     std::to_string(h) + ".png");
          EXPECT_TRUE(saved.ok()) << saved.error();
        }
        scene().CloseAllDialog("");
        rt.Run(0.6);
      }
    }
  }
}

}  // namespace
}  // namespace tw::test
