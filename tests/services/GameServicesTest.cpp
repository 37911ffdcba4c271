// The game-services stand-in's leaderboard: each player's best score, ranked, in pages.
#include <gtest/gtest.h>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

const std::string kBoard = "/play/leaderboards/LB_TUSK_WARDEN_HISCORE/scores";

class Leaderboard : public ::testing::Test {
 protected:
  httplib::Headers Session(const std::string& who) {
    return {{"Authorization", "Bearer " + server.PlaySession(who)}};
  }
  Reply Submit(const httplib::Headers& who, int score) {
    return server.Post(kBoard, {{"score", std::to_string(score)}}, who);
  }

  TempDir dir;
  RunningServer server{dir.Path()};
};

TEST_F(Leaderboard, KeepsEachPlayersBestAndRanksThem) {
  const auto ann = Session("ann"), ben = Session("ben"), cat = Session("cat");
  EXPECT_EQ(Submit(ann, 500).Data()["rank"], 1);
  EXPECT_EQ(Submit(ben, 900).Data()["rank"], 1);
  const Reply lower = Submit(ann, 100);
  EXPECT_EQ(lower.Data()["value"], 500);
  EXPECT_EQ(lower.Data()["improved"], false);
  server.AdvanceClock(1000);
  EXPECT_EQ(Submit(cat, 500).Data()["rank"], 3);  // a tie ranks after who reached it first

  const Json top = server.Get(kBoard + "?start=top&rows=2", cat).Data();
  EXPECT_EQ(top["count"], 3);
  ASSERT_EQ(top["entries"].size(), 2u);
  EXPECT_EQ(top["entries"][0]["playerId"], "ben");
  EXPECT_EQ(top["entries"][1]["playerId"], "ann");
  EXPECT_EQ(top["own"]["rank"], 3);
  EXPECT_EQ(top["nextPageToken"], "2");
  const Json next = server.Get(kBoard + "?start=top&rows=2&pageToken=2", cat).Data();
  ASSERT_EQ(next["entries"].size(), 1u);
  EXPECT_EQ(next["entries"][0]["rank"], 3);
  EXPECT_EQ(next["nextPageToken"], "");
  EXPECT_EQ(next["prevPageToken"], "0");

  const Json mine = server.Get(kBoard + "?start=player&rows=1", ann).Data();
  ASSERT_EQ(mine["entries"].size(), 1u);
  EXPECT_EQ(mine["entries"][0]["playerId"], "ann");
  EXPECT_EQ(mine["entries"][0]["value"], 500);
}

TEST_F(Leaderboard, APlayerWithoutAScoreHasNoOwnEntry) {
  const auto ann = Session("ann");
  const Json page = server.Get(kBoard, ann).Data();
  EXPECT_TRUE(page["own"].is_null());
  EXPECT_TRUE(page["entries"].empty());
}

TEST_F(Leaderboard, RefusesUnknownBoardsAndMissingSessions) {
  EXPECT_EQ(server.Get(kBoard).Status(), 401);
  EXPECT_EQ(server.Post(kBoard, {{"score", "5"}}, {{"Authorization", "Bearer nope"}}).Status(),
            401);
  EXPECT_EQ(server.Get("/play/leaderboards/OTHER/scores", Session("ann")).Status(), 404);
  EXPECT_EQ(server.Post("/play/signin", {{"playerId", "bad id/with slash"}}).Status(), 400);
}

}  // namespace
}  // namespace ServicesTest
