// The game-services stand-in's leaderboard: each player's best score, ranked, in pages.
#include <gtest/gtest.h>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

// Scores are posted to and read from this one address; reads add their span, collection and page
// in the query string.
const std::string kBoard = "/play/leaderboards/LB_TUSK_WARDEN_HISCORE/scores";

class Leaderboard : public ::testing::Test {
 protected:
  // Signs the player in to the game services again on each call and wraps the new token in the
  // Authorization header. The token alone tells the server who submits or reads.
  httplib::Headers Session(const std::string& who) {
    return {{"Authorization", "Bearer " + server.PlaySession(who)}};
  }
  // Posts the score as form text and hands back the whole reply, so a test can read the rank, the
  // kept value and whether it improved.
  Reply Submit(const httplib::Headers& who, int score) {
    return server.Post(kBoard, {{"score", std::to_string(score)}}, who);
  }

  // Must stand before the server: the server opens this folder when it is built, and members are
  // destroyed in reverse, so it stops before the folder is removed.
  TempDir dir;
  RunningServer server{dir.Path()};
};

TEST_F(Leaderboard, KeepsEachPlayersBestAndRanksThem) {
  const auto ann = Session("ann"), ben = Session("ben"), cat = Session("cat");
  EXPECT_EQ(Submit(ann, 500).Data()["rank"], 1);
  EXPECT_EQ(Submit(ben, 900).Data()["rank"], 1);
  // A lower score is accepted but changes nothing: after 500, sending 100 answers with the kept
  // 500.
  const Reply lower = Submit(ann, 100);
  EXPECT_EQ(lower.Data()["value"], 500);
  EXPECT_EQ(lower.Data()["improved"], false);
  // The fake clock stands still unless moved. Without this step both scores of 500 would carry the
  // same time, and the tie would have no earlier one.
  server.AdvanceClock(1000);
  EXPECT_EQ(Submit(cat, 500).Data()["rank"], 3);  // a tie ranks after who reached it first

  // The order is ben 900, ann 500, cat 500. Two rows leave cat off the page, yet her own entry
  // still comes with it.
  const Json top = server.Get(kBoard + "?start=top&rows=2", cat).Data();
  EXPECT_EQ(top["count"], 3);
  ASSERT_EQ(top["entries"].size(), 2u);
  EXPECT_EQ(top["entries"][0]["playerId"], "ben");
  EXPECT_EQ(top["entries"][1]["playerId"], "ann");
  EXPECT_EQ(top["own"]["rank"], 3);
  EXPECT_EQ(top["nextPageToken"], "2");
  // The token counts the rows to skip: 2 leads to the third row, and 0 leads back to the start.
  const Json next = server.Get(kBoard + "?start=top&rows=2&pageToken=2", cat).Data();
  ASSERT_EQ(next["entries"].size(), 1u);
  EXPECT_EQ(next["entries"][0]["rank"], 3);
  EXPECT_EQ(next["nextPageToken"], "");
  EXPECT_EQ(next["prevPageToken"], "0");

  // Ann is second, so a single row taken from the top would show ben; getting ann proves that the
  // page starts from the asking player.
  const Json mine = server.Get(kBoard + "?start=player&rows=1", ann).Data();
  ASSERT_EQ(mine["entries"].size(), 1u);
  EXPECT_EQ(mine["entries"][0]["playerId"], "ann");
  EXPECT_EQ(mine["entries"][0]["value"], 500);
}

TEST_F(Leaderboard, TodayAndThisWeekShowTheBestReachedWithinThem) {
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  const auto ann = Session("ann"), ben = Session("ben");
  Submit(ann, 900);
  // Eight days are longer than a week, so the 900 drops out of both the daily and the weekly view
  // whatever weekday the clock is on.
  server.AdvanceClock(8 * kDay);
  Submit(ben, 300);
  Submit(ann, 200);  // lower than her best, but her best of this week and of today
  server.AdvanceClock(kDay);
  Submit(ben, 100);
  // Reads the board as ann and returns its rows in page order, so each comparison checks the
  // ranking as well as the values.
  auto board = [&](const char* span) {
    std::vector<std::pair<std::string, int>> rows;
    const Json page = server.Get(kBoard + "?span=" + span, ann).Data();
    for (const Json& e : page["entries"])
      rows.emplace_back(e["playerId"].get<std::string>(), e["value"].get<int>());
    return rows;
  };
  using Rows = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(board("all"), (Rows{{"ann", 900}, {"ben", 300}}));
  EXPECT_EQ(board("daily"), (Rows{{"ben", 100}}));
  // The week holds the last two days unless a Monday fell between them.
  const Rows weekly = board("weekly");
  // The clock starts on Friday 15 January 2027 in UTC, so the scores of days 8 and 9 fall on
  // Saturday and Sunday of one week. The second form covers a week that began between them.
  EXPECT_TRUE(weekly == (Rows{{"ben", 300}, {"ann", 200}}) || weekly == (Rows{{"ben", 100}}))
      << weekly.size();
  const Json own = server.Get(kBoard + "?span=daily", ann).Data();
  EXPECT_TRUE(own["own"].is_null()) << "no score of hers today";
  // An unknown span is refused and does not fall back to the full board.
  EXPECT_EQ(server.Get(kBoard + "?span=yearly", ann).Status(), 400);
}

TEST_F(Leaderboard, FriendsSeeEachOtherAndThemselvesAndPagesKeepTheView) {
  const auto ann = Session("ann"), ben = Session("ben"), cat = Session("cat");
  Submit(ann, 100);
  Submit(ben, 200);
  Submit(cat, 300);
  // A friend must be a player the server knows. Ben has signed in, nobody has not, and befriending
  // oneself is a bad request.
  EXPECT_EQ(server.Post("/play/friends", {{"friendId", "ben"}}, ann).Status(), 200);
  EXPECT_EQ(server.Post("/play/friends", {{"friendId", "nobody"}}, ann).Status(), 404);
  EXPECT_EQ(server.Post("/play/friends", {{"friendId", "ann"}}, ann).Status(), 400);

  // Cat leads the full board with 300, so ben in first place shows the filter at work. Ranks are
  // counted among friends: ann is 2 here, not 3.
  const Json first = server.Get(kBoard + "?collection=friends&rows=1", ann).Data();
  EXPECT_EQ(first["count"], 2);
  ASSERT_EQ(first["entries"].size(), 1u);
  EXPECT_EQ(first["entries"][0]["playerId"], "ben");
  EXPECT_EQ(first["own"]["rank"], 2);
  const std::string token = first["nextPageToken"];
  // An empty token marks the last page, so going on with one would not test the second page.
  ASSERT_FALSE(token.empty());
  // The next page is asked for by its token alone and stays among friends.
  const Json second = server.Get(kBoard + "?rows=1&pageToken=" + token, ann).Data();
  ASSERT_EQ(second["entries"].size(), 1u);
  EXPECT_EQ(second["entries"][0]["playerId"], "ann");
  EXPECT_EQ(second["nextPageToken"], "");
  // Friendship goes both ways; cat, a stranger, sees only herself among friends.
  EXPECT_EQ(server.Get(kBoard + "?collection=friends", ben).Data()["count"], 2);
  EXPECT_EQ(server.Get(kBoard + "?collection=friends", cat).Data()["count"], 1);
  // Besides malformed text, a negative number and one too large for 32 bits must be answered with
  // 400, not wrapped or clamped to some page.
  for (const char* bad : {"x", "1:friends", "1:all:friends", "-1", "99999999999"})
    EXPECT_EQ(server.Get(kBoard + "?pageToken=" + std::string(bad), ann).Status(), 400) << bad;
}

TEST_F(Leaderboard, APlayerWithoutAScoreHasNoOwnEntry) {
  const auto ann = Session("ann");
  const Json page = server.Get(kBoard, ann).Data();
  // The board exists but is empty, so the answer is a normal page with a null own entry, not an
  // error.
  EXPECT_TRUE(page["own"].is_null());
  EXPECT_TRUE(page["entries"].empty());
}

TEST_F(Leaderboard, RefusesUnknownBoardsAndMissingSessions) {
  EXPECT_EQ(server.Get(kBoard).Status(), 401);
  EXPECT_EQ(server.Post(kBoard, {{"score", "5"}}, {{"Authorization", "Bearer nope"}}).Status(),
            401);
  // The session is valid here, so the 404 can only be about the board's name.
  EXPECT_EQ(server.Get("/play/leaderboards/OTHER/scores", Session("ann")).Status(), 404);
  EXPECT_EQ(server.Post("/play/signin", {{"playerId", "bad id/with slash"}}).Status(), 400);
}

}  // namespace
}  // namespace ServicesTest
