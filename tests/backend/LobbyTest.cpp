// The lobby's three room requests and the invite texts, against a scripted server.
#include "backend/BackendFixture.h"

namespace tw::test {
namespace {

using Lobby = BackendTest;
using Fields = std::vector<std::pair<std::string, std::string>>;

TEST_F(Lobby, EachRequestPostsItsFormAndEndsInExactlyOneCallback) {
  server.Reply(
      "/lobby/room/create",
      Ok(R"({"domain":"127.0.0.1","port":4100,"token":"t-1","expiredTime":1800000000000})"));
  server.Reply("/lobby/room/find", Refused(404, 404, "_MESSAGE_MULTI_ROOM_NOT_FOUND"));
  server.Reply("/lobby/room/quick_join",
               Ok(R"({"domain":"relay.local","port":4200,"token":"q"})", 201));
  server.clear();

  Outcome<LoobyDataResult> created, found, quick;
  sdk->CreateMachineRequest("TWC", "7", created.Succeed(), created.Fail());
  sdk->FindMachineRequest("TWC", "7", "", found.Succeed(), found.Fail());
  sdk->QuickJoinMachineRequest("TWC", "7", quick.Succeed(), quick.Fail());
  ASSERT_TRUE(Run([&] { return created.ended() && found.ended() && quick.ended(); }));
  Settle();

  EXPECT_EQ(created.successes + created.failures, 1);
  EXPECT_EQ(created.value.domain, "127.0.0.1");
  EXPECT_EQ(created.value.port, 4100);
  EXPECT_EQ(created.value.token, "t-1");
  EXPECT_EQ(created.value.expiredTime, 1800000000000);
  EXPECT_EQ(found.successes, 0);
  EXPECT_EQ(found.failures, 1);
  EXPECT_EQ(found.code, 404);
  EXPECT_EQ(found.message, "_MESSAGE_MULTI_ROOM_NOT_FOUND");
  // Only status 200 is a room: 201 is not.
  EXPECT_EQ(quick.successes, 0);
  EXPECT_EQ(quick.failures, 1);

  std::map<std::string, Fields> forms;
  for (const auto& r : server.requests()) {
    // The client's own start-up request may land after the clear on a slow machine.
    if (!r.path.starts_with("/lobby/")) continue;
    forms[r.path] = r.Form();
    EXPECT_EQ(r.method, "POST");
    // Not signed in: the header goes with no token (the server trims the space).
    EXPECT_EQ(r.Header("X-Authorization"), "Bearer");
    EXPECT_EQ(r.Header("X-Game"), GameConfigs::gameKey);
  }
  EXPECT_EQ(forms["/lobby/room/create"], (Fields{{"gameId", "TWC"}, {"gameVersion", "7"}}));
  EXPECT_EQ(forms["/lobby/room/find"],
            (Fields{{"gameId", "TWC"}, {"gameVersion", "7"}, {"room", ""}}));
  EXPECT_EQ(forms["/lobby/room/quick_join"], (Fields{{"gameId", "TWC"}, {"gameVersion", "7"}}));
}

TEST_F(Lobby, AnUnreachableLobbyFailsWithTheTransportCode) {
  BackendConfig config = Config();
  config.bucketHost = "127.0.0.1:1";
  configOverride = config;
  Wake();
  Outcome<LoobyDataResult> created;
  sdk->CreateMachineRequest("TWC", "7", created.Succeed(), created.Fail());
  ASSERT_TRUE(Run([&] { return created.ended(); }));
  EXPECT_EQ(created.failures, 1);
  EXPECT_EQ(created.code, CindralSDK::ERR_EXCEPTION);
  EXPECT_FALSE(created.message.empty());
}

TEST_F(Lobby, InviteTextsCarryTheAliasAndTheLink) {
  GameConfigs::gameAlias = "Tusk";
  GameConfigs::GameCode = "TWC";
  const std::string room = sdk->GenerateLinkInviteToJoinRoom("123456");
  EXPECT_TRUE(room.ends_with(sdk->BASE_CLOUD_URL + "invite/twc?goto=multiplayer&room=123456"))
      << room;
  // A code that is not plain letters and digits cannot change the link's shape.
  EXPECT_TRUE(sdk->GenerateLinkInviteToJoinRoom("a&goto=x").ends_with("room=a%26goto%3Dx"));
  EXPECT_TRUE(sdk->GenerateLinkInviteFriend().ends_with("invite/twc?goto=invite"));
}

}  // namespace
}  // namespace tw::test
