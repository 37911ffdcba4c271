// The documents and pages the app downloads or shows, and the calls around them that need only
// the game key.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "ServicesHarness.h"

namespace ServicesTest {
namespace {

// The update and newsletter calls send this header; the page and document requests in these tests
// go without any.
const httplib::Headers kGame = {{"X-Game", kGameKey}};

TEST(Documents, LegalIndexCountryTableAndNewsComeFromTheEditableContentFolder) {
  TempDir dir;
  RunningServer server(dir.Path());
  // Ends at "action=" so that a test can append the action and any further parameters, as in
  // "latestarticle&t=us".
  const std::string ajax = "/wp-admin/admin-ajax.php?game=tusk-warden-classic&action=";
  EXPECT_EQ(Json::parse(server.Get(ajax + "legals2-version").body),
            Json::parse(R"({"L":1,"C":2})"));
  const Json countries = Json::parse(server.Get(ajax + "agegate").body);
  EXPECT_EQ(countries["countries"][0]["id"], "default");
  const std::string news = server.Get(ajax + "latestarticle&t=us").body;
  EXPECT_EQ(Json::parse(news)["id"], 1);

  // The file changes under a running server and L must go from 1 to 3 at the next request, so the
  // server may not hold on to an earlier reading. The temporary stream closes, and so flushes,
  // before that request.
  std::ofstream(dir.Path() / "content" / "legal-index.json") << R"({"L": 3, "C": 2})";
  EXPECT_EQ(Json::parse(server.Get(ajax + "legals2-version").body)["L"], 3);
  // An unknown game and an unknown action are both refused with 404, even when the other half of
  // the query is right.
  EXPECT_EQ(server.Get("/wp-admin/admin-ajax.php?game=another&action=agegate").http, 404);
  EXPECT_EQ(server.Get(ajax + "unknown").http, 404);
}

TEST(Documents, TheLinkTablePointsEveryRowAtThisServer) {
  TempDir dir;
  RunningServer server(dir.Path());
  const Reply table = server.Get("/web/links.csv");
  ASSERT_EQ(table.http, 200);
  std::istringstream lines(table.body);
  std::set<std::string> keys;
  // Each line is checked as a data row, the first included, so a header line would fail the
  // fetches below.
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    // A plain split on commas with no quoting, so no cell may contain one. getline yields nothing
    // after a final comma ("a,b," gives two cells), so an empty last column fails the count.
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // One key and twelve address columns.
    ASSERT_EQ(cells.size(), 13u) << line;
    keys.insert(cells[0]);
    // Starts at 1 to pass over the key. The message prints i - 1, so the first address is column
    // 0.
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const Reply target = server.Fetch(cells[i]);
      EXPECT_EQ(target.http, 200) << cells[0] << " column " << i - 1 << ": " << cells[i];
    }
  }
  // Only these keys are required; the table may have more rows.
  for (const char* key : {"Legals", "Social Feed", "New Articles Check",
                          "Legal Feed Index File for this game (json)"})
    EXPECT_TRUE(keys.count(key)) << key;
  const Json legals = Json::parse(server.Get("/web/legals.json?lang=fr").body);
  // The addresses are absolute and built on this server's own origin, and the language asked for
  // is carried into each page link.
  EXPECT_EQ(legals["PP"], server.Origin() + "/web/privacy-policy.html?lang=fr");
  EXPECT_EQ(legals["TOU"], server.Origin() + "/web/terms-of-use.html?lang=fr");
}

TEST(Documents, PagesAreReadableHtmlWithoutScripts) {
  TempDir dir;
  RunningServer server(dir.Path());
  for (const char* page : {"privacy-policy", "terms-of-use", "faq", "contact", "news"}) {
    const Reply reply = server.Get(std::string("/web/") + page + ".html");
    EXPECT_EQ(reply.http, 200) << page;
    EXPECT_NE(reply.body.find("<h1>"), std::string::npos) << page;
    EXPECT_NE(reply.body.find("Tusk Warden Classic"), std::string::npos) << page;
    // The tag is searched for without its closing bracket, so a script tag with attributes is
    // found as well.
    EXPECT_EQ(reply.body.find("<script"), std::string::npos) << page;
  }
  EXPECT_EQ(server.Get("/web/missing.html").http, 404);
}

TEST(Documents, PagesAreWrittenInTheLanguageTheyAreAskedIn) {
  TempDir dir;
  RunningServer server(dir.Path());
  struct Case {
    const char* language;
    const char* page;
    const char* words;
  } cases[] = {
      {"fr", "faq", "Comment jouer avec un ami ?"},
      {"de", "contact", "Wir lesen jede Nachricht."},
      {"it", "terms-of-use", "Giocando a Tusk Warden Classic accetti queste condizioni."},
      {"es", "privacy-policy", "No vendemos tus datos."},
      {"pt", "news", "Obrigado por jogar."},
      {"ru", "faq",
       "\u041A\u0430\u043A \u0438\u0433\u0440\u0430\u0442\u044C \u0441 "
       "\u0434\u0440\u0443\u0433\u043E\u043C?"},
      {"nl", "faq", "How do I play with a friend?"},  // no Dutch pages: English
  };
  // Each row looks for a phrase from one page in its language, so a page served in another
  // language fails even with status 200. The "nl" row expects the English words.
  for (const Case& c : cases) {
    const Reply reply = server.Get(std::string("/web/") + c.page + ".html?lang=" + c.language);
    // A failed ASSERT leaves the whole test, so the languages after it are not tried; a wrong
    // phrase is only noted and the loop goes on.
    ASSERT_EQ(reply.http, 200) << c.language;
    EXPECT_NE(reply.body.find(c.words), std::string::npos) << c.language << " " << c.page;
  }
  // Links between pages stay in the language.
  EXPECT_NE(server.Get("/web/contact.html?lang=fr").body.find("faq.html?lang=fr"),
            std::string::npos);
  // The page's declared language must follow the request too, not just its words.
  EXPECT_NE(server.Get("/web/faq.html?lang=de").body.find("<html lang=\"de\">"), std::string::npos);
}

TEST(Documents, ConfigurationFilesAreServedAsTheyAre) {
  TempDir dir;
  RunningServer server(dir.Path());
  // JSON despite the .txt name, and the setting checked next is the string "1", not a number.
  const Json config = Json::parse(server.Get("/CindralStandalone/config.txt").body);
  EXPECT_EQ(config["configuration"]["uselocalname"], "1");
  EXPECT_TRUE(config["RESPONSE"].is_array());
  EXPECT_TRUE(Json::parse(server.Get("/CindralStandalone/controller_mapping.txt").body)["Android"]
                  .is_object());
}

TEST(Documents, ForcedUpdateFollowsTheMinimumVersionSetting) {
  TempDir dir;
  // Written before the server is constructed, so the settings are in place from its first request.
  std::ofstream(dir.Path() / "config.json") << R"({"minimumVersion": 5, "latestVersion": 7})";
  RunningServer server(dir.Path());
  // The last part of the path is compared with the minimum of 5: 4 is refused, and 5 below is
  // accepted, so the minimum itself still counts as supported.
  const Json old = server.Get("/api/common/update/force/3/4", kGame).Data();
  EXPECT_EQ(old["supported"], false);
  EXPECT_EQ(old["downloadUrl"], "market://details?id=net.tuskwarden.classic");
  // This is the configured latest version, 7, not the 4 that was asked about.
  EXPECT_EQ(old["version"], 7);
  const Json current = server.Get("/api/common/update/force/3/5", kGame).Data();
  EXPECT_EQ(current["supported"], true);
  // The address is still present when no update is forced, but empty.
  EXPECT_EQ(current["downloadUrl"], "");
}

TEST(Documents, NewsletterAnswersAMemberOrAProblemRecord) {
  TempDir dir;
  RunningServer server(dir.Path());
  const std::string path = "/api/common/mailchimp/subscribed/";
  // %40 is the encoded @, and the record must show the address decoded.
  const Reply good = server.Get(path + "player%40example.org", kGame);
  ASSERT_EQ(good.Status(), 200) << good.body;
  // The data is a string that itself holds JSON, so it is parsed a second time.
  const Json member = Json::parse(good.Data().get<std::string>());
  EXPECT_EQ(member["status"], "subscribed");
  EXPECT_EQ(member["email_address"], "player@example.org");
  // The same address in other letter case must give the same id, so the id cannot depend on case.
  EXPECT_EQ(
      Json::parse(server.Get(path + "Player%40Example.org", kGame).Data().get<std::string>())["id"],
      member["id"]);

  // A malformed address still answers 200. The failure is told only inside the record, whose
  // detail quotes the rejected text.
  const Reply bad = server.Get(path + "not-an-address", kGame);
  ASSERT_EQ(bad.Status(), 200);
  const Json problem = Json::parse(bad.Data().get<std::string>());
  EXPECT_EQ(problem["title"], "Invalid Resource");
  EXPECT_NE(problem["detail"].get<std::string>().find("not-an-address"), std::string::npos);
}

}  // namespace
}  // namespace ServicesTest
