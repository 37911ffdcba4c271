// The signed storage form and the signed download addresses: nothing but an untouched, unspent,
// unexpired form stores a file, and nothing but an untouched, unexpired address reads one.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

// Gives each test a signed-in player with two empty cells: one to upload to, and another whose
// form can be mixed in to forge a request.
class StorageForm : public ::testing::Test {
 protected:
  // Runs after the members are built, since both steps need a running server. The loop goes
  // through pointers so that each new id lands in its own member.
  void SetUp() override {
    alice = server.SignIn("alice");
    for (std::string* id : {&cell, &otherCell})
      *id = server.Post("/api/games/cloud/cells", {{"platform", "3"}}, alice)
                .Data()
                .value("gameCellId", "");
  }

  Json FormFor(const std::string& id) {
    return server.Get("/api/games/cloud/upload/header/cells/" + id, alice).Data();
  }

  // Sends the form as a browser would: its fields first and the file last. The uploaded file's
  // name is always the first cell's id; the fields of the form are what a test alters.
  Reply Send(const Json& form, const std::string& bytes) {
    httplib::MultipartFormDataItems items;
    for (const auto& [name, value] : form.items())
      if (name != "actionUrl") items.push_back({name, value.get<std::string>(), "", ""});
    // This field is not part of the issued form, so the server has to accept an extra one beside
    // the signed fields.
    items.push_back({"Content-Type", "text/plain", "", ""});
    items.push_back({"file", bytes, cell, "application/octet-stream"});
    return server.PostMultipart("/storage/upload", items);
  }

  // Asks for the listing each time, so the address is signed at the current fake time. If the cell
  // is not listed, the text returned is no server address and Fetch answers it with an empty
  // reply.
  std::string DownloadUrl() {
    const Json cells = server.Get("/api/games/cloud/download/cells/data", alice).Data();
    for (const auto& c : cells)
      if (c["gameCellId"] == cell) return c["url"];
    return "<none>";
  }
  std::string StoredBytes() { return server.Fetch(DownloadUrl()).body; }

  TempDir dir;
  RunningServer server{dir.Path()};
  httplib::Headers alice;
  std::string cell;
  std::string otherCell;
};

TEST_F(StorageForm, TheFormNamesItsTargetAndIsGoodForOneUpload) {
  const Json form = FormFor(cell);
  EXPECT_EQ(form["actionUrl"], server.Origin() + "/storage/upload");
  EXPECT_EQ(form["key"], "cells/" + cell);
  EXPECT_EQ(Send(form, "first").http, 204);
  // The same form a second time is refused, and the read below shows that the stored bytes were
  // not replaced.
  EXPECT_EQ(Send(form, "second").http, 403);
  EXPECT_EQ(StoredBytes(), "first");
}

TEST_F(StorageForm, ForgedOrExpiredFormsAreRefused) {
  struct Case {
    const char* name;
    // Takes an untouched form by value and returns it with one thing wrong.
    std::function<Json(Json)> spoil;
  } cases[] = {{"altered signature",
                [](Json f) {
                  std::string s = f["signature"];
                  // Picks a letter that differs from the present one: a becomes b, and anything
                  // else becomes a. The signature is therefore sure to change.
                  s[0] = s[0] == 'a' ? 'b' : 'a';
                  f["signature"] = s;
                  return f;
                }},
               {"signature left out",
                [](Json f) {
                  f.erase("signature");
                  return f;
                }},
               {"policy of another cell under this form's signature",
                [this](Json f) {
                  // Both parts are genuine, but the signature was made for the first cell's policy
                  // and must not vouch for this one.
                  f["policy"] = FormFor(otherCell)["policy"];
                  return f;
                }},
               {"key of another cell", [this](Json f) {
                  f["key"] = "cells/" + otherCell;
                  return f;
                }}};
  for (const auto& c : cases) {
    // Each case spoils a newly requested form, so no refusal can come from what an earlier case
    // did.
    const Reply reply = Send(c.spoil(FormFor(cell)), "forged");
    EXPECT_TRUE(reply.http == 403 || reply.http == 400) << c.name << ": " << reply.http;
    // Storage replies carry the same status in HTTP and in the envelope, unlike the backend calls
    // that refuse under HTTP 200.
    EXPECT_EQ(reply.Status(), reply.http) << c.name;
  }
  const Json late = FormFor(cell);
  // The form is requested before the clock moves 900,001 ms, one past fifteen minutes. Nothing
  // else about it is altered, so only its age can refuse it.
  server.AdvanceClock(15 * 60 * 1000 + 1);
  const Reply expired = Send(late, "late");
  EXPECT_EQ(expired.http, 403);
  EXPECT_NE(expired.envelope["message"].get<std::string>().find("expired"), std::string::npos);
  // None of the refused uploads may have left anything behind in the cell.
  EXPECT_EQ(StoredBytes(), "");
}

TEST_F(StorageForm, DownloadAddressesExpireAndCannotBeAltered) {
  ASSERT_EQ(Send(FormFor(cell), "secret save").http, 204);
  // Kept for the whole test, because asking again after the clock moves would give a newly signed
  // address.
  const std::string url = DownloadUrl();
  EXPECT_EQ(server.Fetch(url).body, "secret save");
  // Puts a 9 before the first digit, so expires=12 would become expires=912. The time moves far
  // ahead while the signature stays as it was.
  const std::string later = std::regex_replace(url, std::regex("expires=(\\d)"), "expires=9$1");
  EXPECT_EQ(server.Fetch(later).http, 403);
  // One millisecond past an hour, the unaltered address stops working as well.
  server.AdvanceClock(3600 * 1000 + 1);
  EXPECT_EQ(server.Fetch(url).http, 403);
}

}  // namespace
}  // namespace ServicesTest
