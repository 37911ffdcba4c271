// The leaderboard dialogs as the menu opens them, filled by the desktop game services from a real
// local-services whose board other players have filled: the first page and the player's own row,
// paging as the list reaches its end, the tabs and time spans, names shown as they were given,
// and what the player sees when the services are gone or the player is not signed in.
#include <filesystem>
#include <set>

#include "backend/AccountFixture.h"
#include "backend/DialogLeaderBoards.h"
#include "backend/GoogleSignIn.h"
#include "backend/views/BackendViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRenderer.h"
#include "frame/Dialog2Buttons.h"
#include "support/ShotScreens.h"

namespace tw::test {
namespace {

class Leaderboard : public AccountFixture {
 protected:
  void SetUp() override {
    StartServices();
    RegisterBackendTemplates();
    StartApp();
  }

  // Another player with a score on the build's board.
  void Seed(const std::string& id, const std::string& name, int64_t score) {
    auto signin = services->Post("/play/signin", {{"playerId", id}, {"displayName", name}});
    ASSERT_EQ(signin.Status(), 200) << signin.body;
    const std::string session = signin.Data().value("sessionToken", "");
    auto posted = services->Post(
        "/play/leaderboards/" + ServicesManager::GetLeaderboardID() + "/scores",
        {{"score", std::to_string(score)}}, {{"Authorization", "Bearer " + session}});
    ASSERT_EQ(posted.Status(), 200) << posted.body;
  }

  // Makes a seeded player and another player friends on the services.
  void Befriend(const std::string& id, const std::string& name, const std::string& other) {
    auto signin = services->Post("/play/signin", {{"playerId", id}, {"displayName", name}});
    const std::string session = signin.Data().value("sessionToken", "");
    auto made = services->Post("/play/friends", {{"friendId", other}},
                               {{"Authorization", "Bearer " + session}});
    ASSERT_EQ(made.Status(), 200) << made.body;
  }

  // The local player signs in to the platform only, as the dialogs need.
  void PlatformSignIn() {
    std::optional<bool> done;
    servicesManager()->SignIn([&](bool ok) { done = ok; }, false);
    ASSERT_TRUE(Run([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);
  }

  void Report(int64_t score) {
    std::optional<bool> done;
    servicesManager()->ReportScore(score, [&](bool ok) { done = ok; });
    ASSERT_TRUE(Run([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);
  }

  template <class D>
  D* Open(const char* name) {
    auto* d = dynamic_cast<D*>(gm().DIALOG_OPENER()->OpenDialog(name, CustomData{}));
    rt.Frame();
    return d;
  }

  DialogLeaderBoards* OpenBoard() {
    auto* d = Open<DialogLeaderBoards>("DialogLeaderBoards");
    EXPECT_NE(d, nullptr);
    if (d) {
      EXPECT_TRUE(Loaded(*d));
    }
    return d;
  }
  bool Loaded(DialogLeaderBoards& d) {
    return Run([&] { return d.isLeaderBoardLoaded && d.isPlayerLeaderBoardLoaded; });
  }

  static std::vector<std::string> Names(const std::vector<PlayerLeaderboards*>& rows) {
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (auto* r : rows) out.push_back(r->textName->text());
    return out;
  }
};

TEST_F(Leaderboard, OpensOnEveryoneTodayAndPagesOnWhenTheListReachesItsEnd) {
  for (int i = 0; i < 24; ++i)
    Seed("other" + std::to_string(i), "Rival " + std::to_string(i), 1000 + 10 * i);
  PlatformSignIn();
  Report(1105);  // 14th of 25
  auto* d = OpenBoard();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isGlobal);
  EXPECT_EQ(d->timeSpanType, 0);
  auto rows = d->Rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0]->textRank->text(), "1");
  EXPECT_EQ(rows[0]->textName->text(), "Rival 23");
  EXPECT_EQ(rows[0]->textScore->text(), "1230");
  // The player's own row, in its colour, also among the others.
  ASSERT_TRUE(d->myInfo->object().activeSelf());
  EXPECT_EQ(d->myInfo->textRank->text(), "14");
  EXPECT_EQ(d->myInfo->textScore->text(), "1105");
  EXPECT_EQ(d->myInfo->textName->text(), servicesManager()->LocalUserName());
  EXPECT_EQ(rows[13]->textScore->text(), "1105");
  EXPECT_EQ(rows[13]->textName->color(), rows[13]->mineColor);
  EXPECT_NE(rows[12]->textName->color(), rows[12]->mineColor);

  // The next page is allowed 1.5 s after a full one, and asked for at the end of the list only.
  EXPECT_FALSE(d->isNeedLoadMorePlayer);
  rt.Run(1.6);
  EXPECT_TRUE(d->isNeedLoadMorePlayer);
  EXPECT_EQ(d->Rows().size(), 20u) << "not before the list is at its end";
  engine::UiLayout::Run(rt->scenes(), screen);
  d->scroolRect->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(Run([&] { return d->Rows().size() == 25u && d->isLeaderBoardLoaded; }));
  EXPECT_EQ(d->Rows().back()->textRank->text(), "25");
  // Five rows are no full page: no third request however long the end is shown.
  rt.Run(2);
  EXPECT_FALSE(d->isNeedLoadMorePlayer);

  // Today again asks nothing: the rows stay and nothing is loading.
  d->OnTodayClick();
  EXPECT_TRUE(d->isLeaderBoardLoaded);
  EXPECT_EQ(d->Rows().size(), 25u);
}

TEST_F(Leaderboard, ALastPageOfExactlyTwentyRowsIsShownOnce) {
  for (int i = 0; i < 19; ++i) Seed("other" + std::to_string(i), "Rival " + std::to_string(i), 500);
  PlatformSignIn();
  Report(100);
  auto* d = OpenBoard();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Rows().size(), 20u);
  engine::UiLayout::Run(rt->scenes(), screen);
  d->scroolRect->SetVerticalNormalizedPosition(0);
  rt.Run(2.5);
  Settle();
  EXPECT_FALSE(d->isNeedLoadMorePlayer) << "the services said there is no further page";
  EXPECT_EQ(d->Rows().size(), 20u);
}

TEST_F(Leaderboard, TabsAndTimeSpansKeepTheOtherChoiceAndShowWhichIsOn) {
  Seed("rival", "Rival", 50);
  PlatformSignIn();
  auto* d = OpenBoard();
  ASSERT_NE(d, nullptr);
  d->OnThisWeekClick();
  ASSERT_TRUE(Loaded(*d));
  d->OnFriendClick();
  EXPECT_FALSE(d->isGlobal);
  EXPECT_EQ(d->timeSpanType, 1) << "switching the tab keeps this week";
  ASSERT_TRUE(Loaded(*d));
  EXPECT_TRUE(d->bgFakeFriend->activeSelf());
  EXPECT_FALSE(d->bgFakeGlobal->activeSelf());
  EXPECT_EQ(d->btnFriends->object().siblingIndex(), 1) << "the chosen tab is drawn on top";
  engine::Button* times[] = {d->btnToday.get(), d->btnThisWeek.get(), d->btnAllTIme.get()};
  for (int i = 0; i < 3; ++i) {
    auto* label = times[i]->object().Find("Label")->Get<engine::Text>();
    const bool on = i == 1;
    EXPECT_EQ(times[i]->object().rect().localScale.x, on ? 1.f : 0.9f) << i;
    EXPECT_EQ(label->color(),
              (on ? engine::Color{255, 255, 255, 255} : engine::Color{23, 86, 255, 255}))
        << i;
  }
  EXPECT_EQ(d->btnThisWeek->object().siblingIndex(), 2);
  // A quick second choice while the first is under way shows the last one's rows only.
  d->OnGlobalsClick();
  d->OnAllTimesClick();
  ASSERT_TRUE(Loaded(*d));
  Settle();
  const auto names = Names(d->Rows());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.size(), 1u);
}

TEST_F(Leaderboard, APlayerWithoutAScoreSeesDashesAndNamesShowAsTheyWereGiven) {
  const std::string markup = "<color=#ff0000>Boss</color> &lt;b&gt;";
  Seed("rival", markup, 70);
  PlatformSignIn();
  auto* d = OpenBoard();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->myInfo->textRank->text(), "---");
  EXPECT_EQ(d->myInfo->textScore->text(), "-----");
  EXPECT_EQ(d->myInfo->textName->text(), servicesManager()->LocalUserName());
  ASSERT_EQ(d->Rows().size(), 1u);
  engine::Text& name = *d->Rows()[0]->textName;
  engine::UiLayout::Run(rt->scenes(), screen);
  std::string shown;
  for (auto& line : name.Layout(4000, 400, 1))
    for (auto& piece : line.pieces) shown += piece.text;
  EXPECT_EQ(shown, markup);
}

TEST_F(Leaderboard, WithTheServicesGoneTheBoardSaysSoUnlocksAndCanBeLeft) {
  PlatformSignIn();
  services.reset();
  auto* d = Open<DialogLeaderBoards>("DialogLeaderBoards");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->btnDone->IsInteractable()) << "leaving never waits for the services";
  EXPECT_FALSE(d->btnFriends->IsInteractable());
  ASSERT_TRUE(Run([&] { return d->obNotice->activeSelf(); }, 40));
  EXPECT_EQ(d->txtNotice->text(), L("_LEADERBOARD_UNAVAILABLE"));
  rt.Run(DialogLeaderBoards::TIME_OUT_LOADING + 0.5);
  EXPECT_FALSE(d->obIconLoading->activeSelf());
  EXPECT_TRUE(d->btnFriends->IsInteractable());
  Tap(d->btnDone->object());
  rt.Run(0.6);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(Leaderboard, OpenedWhileSignedOutItClosesAndAsksToSignIn) {
  auto* d = gm().DIALOG_OPENER()->OpenDialog("DialogLeaderBoards", CustomData{});
  EXPECT_EQ(d, nullptr);
  rt.Run(0.6);
  auto stack = Stack();
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], "Dialog2Buttons");
  EXPECT_NE(TopText().find(L("_DIALOG_TITLE_SIGN_IN_REQUIRED")), std::string::npos);
}

TEST_F(Leaderboard, TheSimpleBoardColoursThePodiumAndOutlinesTheOwnRow) {
  Seed("gold", "Gold", 300);
  Seed("silver", "Silver", 200);
  Seed("fourth", "Fourth", 50);
  PlatformSignIn();
  Report(100);
  auto* d = Open<DialogSocial>("DialogSocial");
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Run([&] { return d->Rows().size() == 4u; }));
  auto rows = d->Rows();
  EXPECT_EQ(rows[0]->mRankText->color(), rows[0]->mFirstPlaceColor);
  EXPECT_EQ(rows[1]->mRankText->color(), rows[1]->mSecondPlaceColor);
  EXPECT_EQ(rows[2]->object().name(), "3");
  EXPECT_NE(rows[2]->mRankText->color(), rows[2]->mThirdPlaceColor) << "the own row keeps it";
  for (int i = 0; i < 4; ++i)
    for (auto& outline : rows[i]->outlines) EXPECT_EQ(outline->activeSelf(), i == 2) << i;
  // The friends tab loads again and shows the player and friends only; pressing it twice loads
  // once.
  Befriend("silver", "Silver", servicesManager()->LocalUserId());
  d->OnFriendTabClicked();
  EXPECT_TRUE(d->Rows().empty());
  ASSERT_TRUE(Run([&] { return d->Rows().size() == 2u; }));
  EXPECT_EQ(d->Rows()[0]->mNameText->text(), "Silver");
  d->OnFriendTabClicked();
  EXPECT_EQ(d->Rows().size(), 2u);
  EXPECT_FALSE(d->mGlobalTap->mIsActive);
}

TEST_F(Leaderboard, TheSimpleBoardOpenedSignedOutStaysOpenWithANotice) {
  auto* d = Open<DialogSocial>("DialogSocial");
  ASSERT_NE(d, nullptr);
  rt.Run(0.5);
  EXPECT_TRUE(d->IsOpen());
  EXPECT_TRUE(d->obNotice->activeSelf());
  EXPECT_TRUE(d->Rows().empty());
}

// Each dialog with a filled board, in English, German and Russian at 1280 x 720 and 1024 x 768,
// into shots/leaderboard-<dialog>-<language>-<size>.png under the build folder, for a person to
// look at. Fails when a dialog cannot open or a frame cannot be drawn.
TEST_F(Leaderboard, Screenshots) {
  const std::string names[] = {
      "Ada",
      "Bartholomew Longname",
      "\u9648\u5C0F\u660E",
      "<b>Dora</b>",
      "\u00C9mile",
      "\u042E\u0440\u0438\u0439",
      "\u0645\u062D\u0645\u062F \u0627\u0644\u0639\u062B\u0645\u0627\u0646\u064A",
      "\u3055\u304F\u3089 \U0001F338\U0001F600",
      "Maximilian Alexander von Hohenzollern-Sigmaringen der Letzte",
  };
  for (int i = 0; i < 9; ++i)
    Seed("p" + std::to_string(i), names[i], i == 0 ? 987654321 : 900 - 100 * i);
  PlatformSignIn();
  Report(450);
  engine::Theme::SetLocalizer([](std::string_view key) { return L(std::string(key).c_str()); });
  ForEachShotScreen(
      [this](int w, int h) { SetScreen(w, h); },
      [&](const ShotScreen& screen) {
        for (const char* dialog : {"DialogLeaderBoards", "DialogSocial", "DialogLogin"}) {
          ASSERT_NE(gm().DIALOG_OPENER()->OpenDialog(dialog, CustomData{}), nullptr) << dialog;
          Run([] { return false; }, 0.8);
          screen.Save(rt->scenes(), "leaderboard", dialog + 6);
          // The long and non-Latin names further down, at the list's end.
          if (auto* board = dynamic_cast<DialogLeaderBoards*>(scene().TopDialog())) {
            board->scroolRect->SetVerticalNormalizedPosition(0);
            Run([] { return false; }, 0.3);
            screen.Save(rt->scenes(), "leaderboard", "LeaderBoardsEnd");
          }
          scene().CloseAllDialog("");
          rt.Run(0.6);
        }
      });
}

}  // namespace
}  // namespace tw::test
