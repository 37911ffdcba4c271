// Requests the server cannot read are refused at the edge, with an HTTP error and an envelope
// that says what is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

TEST(Requests, MalformedBodiesAreRefusedWithAClearError) {
  TempDir dir;
  RunningServer server(dir.Path());
  // Signed in first, so that a refusal below is about the body and not about a missing token.
  const httplib::Headers alice = server.SignIn("alice");
  // One unreadable body with the content type it is sent under; the last field is a piece of text
  // that the error message must contain.
  struct Case {
    const char* name;
    std::string body;
    std::string type;
    std::string mentions;
  } cases[] = {
      {"bad escape", "platform=%zz", "application/x-www-form-urlencoded", "escape"},
      {"cut escape", "lang=E%4", "application/x-www-form-urlencoded", "escape"},
      {"field without a value", "platform", "application/x-www-form-urlencoded", "\"=\""},
      {"not JSON", "{\"platform\": ", "application/json", "not JSON"},
      {"JSON too deep", "{\"a\": [[[[[[[[[[1]]]]]]]]]]}", "application/json", "deeper than 8"},
      {"JSON array", "[1, 2]", "application/json", "not an object"},
      {"JSON object field", "{\"lang\": {\"x\": 1}}", "application/json", "\"lang\""},
      {"unknown type", "platform=3", "text/plain", "Unsupported body type"},
  };
  for (const auto& c : cases) {
    // PostRaw sends the bytes as they are. The form-building Post would encode them properly and
    // hide the fault under test.
    const Reply reply = server.PostRaw("/api/games/cloud/cells", c.body, c.type, alice);
    // An unreadable body fails at both levels: the HTTP status and the envelope's status are each
    // 400.
    EXPECT_EQ(reply.http, 400) << c.name;
    EXPECT_EQ(reply.Status(), 400) << c.name;
    EXPECT_NE(reply.envelope.value("message", "").find(c.mentions), std::string::npos)
        << c.name << ": " << reply.body;
  }
  // The same call with a readable JSON body goes through.
  EXPECT_EQ(server
                .PostRaw("/api/games/cloud/cells", R"({"platform": 3, "lang": "EN"})",
                         "application/json", alice)
                .Status(),
            200);
}

TEST(Requests, MissingOrOutOfRangeFieldsAreRefusedInTheEnvelope) {
  TempDir dir;
  RunningServer server(dir.Path());
  const httplib::Headers alice = server.SignIn("alice");
  // Leaves out the one-time code, while the two requests after it carry a value out of range:
  // platform 9 and score -1.
  const Reply noCode = server.Post("/tvsso/api/auth/google", {{"gameKey", kGameKey}});
  const Reply badPlatform = server.Post("/api/games/cloud/cells", {{"platform", "9"}}, alice);
  const Reply badScore =
      server.Post("/play/leaderboards/LB_TUSK_WARDEN_HISCORE/scores", {{"score", "-1"}},
                  {{"Authorization", "Bearer " + server.PlaySession("alice")}});
  // These bodies can be read, so the HTTP status stays 200 and only the envelope carries the 400.
  // A client that looks at the HTTP status alone would take them for successes.
  for (const Reply* reply : {&noCode, &badPlatform, &badScore}) {
    EXPECT_EQ(reply->http, 200) << reply->body;
    EXPECT_EQ(reply->Status(), 400) << reply->body;
  }
  // The message has to name the missing field, so that the caller can tell which one it was.
  EXPECT_NE(noCode.envelope["message"].get<std::string>().find("authCode"), std::string::npos);
}

TEST(Requests, UnknownAddressesAndMethodsAreHttpErrorsWithAnEnvelope) {
  TempDir dir;
  RunningServer server(dir.Path());
  const httplib::Headers alice = server.SignIn("alice");
  const Reply unknown = server.Get("/api/no/such/call", alice);
  EXPECT_EQ(unknown.http, 404);
  EXPECT_EQ(unknown.Status(), 404);
  auto patch = alice;
  // The override header makes the server treat this POST as a PATCH. It goes into a copy, which
  // leaves the signed-in headers as they were.
  patch.emplace("X-HTTP-Method-Override", "PATCH");
  const Reply wrongMethod = server.Post("/api/games/cloud/cells/abc", {}, patch);
  // The answer is 405 and not 404 although no cell abc was created: the method is refused before
  // the cell matters.
  EXPECT_EQ(wrongMethod.http, 405);
  EXPECT_EQ(wrongMethod.Status(), 405);
}

TEST(Requests, UploadsOverTheLimitAreRefused) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the settings are complete on disk
  // before the server opens the folder on the next line.
  std::ofstream(dir.Path() / "config.json") << R"({"maxUploadBytes": 1024})";
  RunningServer server(dir.Path());
  const httplib::Headers alice = server.SignIn("alice");
  const std::string cell =
      server.Post("/api/games/cloud/cells", {{"platform", "3"}}, alice).Data()["gameCellId"];
  // One form serves all three uploads below, which works because a refused upload does not spend
  // it.
  const Json form = server.Get("/api/games/cloud/upload/header/cells/" + cell, alice).Data();
  // Sends the form's fields as plain parts, followed by a file of the given size. The actionUrl
  // entry says where to send the form and is not a field of it, so it is left out.
  const auto upload = [&](std::size_t size) {
    httplib::MultipartFormDataItems items;
    for (const auto& [name, value] : form.items())
      if (name != "actionUrl") items.push_back({name, value.get<std::string>(), "", ""});
    items.push_back({"file", std::string(size, 'x'), cell, "application/octet-stream"});
    return server.PostMultipart("/storage/upload", items);
  };
  // One byte over the configured limit of 1024.
  EXPECT_EQ(upload(1025).http, 413);
  // The body limit of the server itself stops a far larger one before it is read.
  EXPECT_EQ(upload(3 << 20).http, 413);
  // Exactly the limit is still allowed. This upload comes last because a successful one uses up
  // the form.
  EXPECT_EQ(upload(1024).http, 204);
}

}  // namespace
}  // namespace ServicesTest
