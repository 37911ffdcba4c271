// The web view manager: its link table and language column, the links it hands out, the screen
// it lays out, the "Legals" download from local-services, and what it will open as a page.
#include <cstdlib>

#include "engagement/WebviewManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "platform/Log.h"
#include "platform/desktop/AssetResources.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "webview/WebFixture.h"

namespace {

using tw::WebLinks;
using tw::WebviewManager;
using tw::platform::desktop::webview::HtmlWebView;

// Runs a WebviewManager inside a stepped runtime on a fake device, which borrows the base
// fixture's HTTPS client, local server and data folder. Tests change the locale, resources or
// links first and then call Wake for a manager that starts from them.
class Manager : public tw::test::WebFixture {
 protected:
  // The device and the links are complete before Wake, because loading the scene creates the
  // manager that uses them.
  Manager() {
    auto& d = fake.device();
    d.resources = std::make_unique<tw::platform::desktop::AssetResources>(std::getenv("TW_ASSETS"));
    d.screen->SetSize(1136, 640);
    // This leaves the base fixture's http empty, so NewView(), which dereferences it, cannot be
    // used in these tests. Views come from the maker below instead.
    d.http = std::move(http);
    // Built from the device's own client and screen, so it has to follow the move above.
    d.webViews = std::make_unique<tw::platform::desktop::webview::HtmlWebViewMaker>(
        *d.http, *d.screen, data.path());
    // Stands in for the app's data folder with the test's temporary one, and takes no lock.
    struct Folder final : tw::platform::DataFolder {
      std::filesystem::path root;
      const std::filesystem::path& Root() const override { return root; }
      tw::platform::Status LockSingleInstance() override { return {}; }
    };
    auto folder = std::make_unique<Folder>();
    folder->root = data.path();
    d.dataFolder = std::move(folder);
    WebviewManager::Configure(Links().ServedBy("127.0.0.1:" + std::to_string(services.Port())));
    rt->scenes().Register("Web", [](tw::engine::Scene& s) {
      // A child, so that each load of the scene makes a fresh manager.
      s.CreateRoot("Root").AddChild("Web").Add<WebviewManager>();
    });
    Wake();
  }

 public:
  // The scene is unloaded while the device, its client and the data folder still exist; members
  // are destroyed only after this body has run.
  ~Manager() override { rt->scenes().UnloadAll(); }

 protected:
  // The .invalid names are reserved and never resolve, so a link that missed the host mapping
  // fails instead of reaching a real site.
  static WebLinks Links() {
    WebLinks links;
    links.legalServiceHost = "https://legal.invalid/";
    links.socialSiteHost = "https://social.invalid/";
    links.supportSiteHost = "https://support.invalid/";
    links.shopHost = "https://shop.invalid/";
    links.legalGameId = "tusk-warden-classic";
    links.termsOfUseLink = "https://legal.invalid/web/terms-of-use.html";
    links.privacyPolicyLink = "https://legal.invalid/web/privacy-policy.html";
    return links;
  }

  // Loads the scene again and takes the new manager's pointer. Pointers and view references from
  // before the call must not be used after it. A failed ASSERT here returns from Wake only; the
  // caller carries on.
  void Wake() {
    ASSERT_TRUE(rt->scenes().LoadScene("Web"));
    manager = WebviewManager::instance();
    ASSERT_NE(manager, nullptr);
  }
  // Needs a non-null web view, and the cast throws if it is of another type. Closing puts a fresh
  // view in place, so don't keep the reference past a close.
  HtmlWebView& view() { return dynamic_cast<HtmlWebView&>(*manager->webView()); }
  // Steps frames until done() holds or the time is up. With a condition that is always false it
  // simply runs the app for that long, which the tests use to show that nothing happens.
  template <class Done>
  bool RunUntil(Done done, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      rt.Frame();
      // The null checks come first because view() dereferences both pointers.
      if (manager && manager->webView() && view().shown()) view().Update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met by the last frame still counts after the deadline.
    return done();
  }

  tw::test::FakeDevice fake;
  tw::test::SteppedRuntime rt;
  // Not owned: the object belongs to the scene, and Wake sets the pointer anew.
  WebviewManager* manager = nullptr;
};

// The language alone does not settle the column. English gives 8 in Canada, 1 in the US and 0 in
// Britain or France, and Korean gives 2 in Australia but 1 in the US or Japan.
TEST_F(Manager, LanguageColumnFollowsLanguageAndCountry) {
  struct Case {
    const char* language;
    const char* country;
    int column;
  };
  const Case cases[] = {
      {"en", "CA", 8}, {"en", "FR", 0}, {"en", "GB", 0}, {"en", "US", 1},  {"ko", "US", 1},
      {"ko", "AU", 2}, {"ko", "JP", 1}, {"es", "US", 3}, {"fr", "CA", 4},  {"de", "DE", 5},
      {"it", "IT", 6}, {"nl", "NL", 7}, {"ja", "JP", 9}, {"pt", "BR", 10}, {"ru", "RU", 11},
  };
  for (const auto& c : cases) {
    fake.locale->language = c.language;
    fake.locale->country = c.country;
    // A fresh manager for each row, so that no row depends on the column of the row before.
    Wake();
    EXPECT_EQ(manager->LanguageIndex(), c.column) << c.language << "-" << c.country;
  }
}

TEST_F(Manager, MissingKeysColumnsAndTablesGiveTheDefaultAndAnError) {
  std::vector<std::string> errors;
  // The sink is in place before Wake, so the count of three below also says that waking up logged
  // no error.
  tw::platform::ScopedLogSink sink(
      [&](tw::platform::LogLevel level, std::string_view, std::string_view text) {
        if (level == tw::platform::LogLevel::Error) errors.emplace_back(text);
      });
  fake.locale->language = "ja";  // column 9
  Wake();
  // Column 9 lies past the end of Short's five entries, while Blank has all twelve and holds an
  // empty string there.
  const WebviewManager::URLTable table = {{"Short", {"a", "b", "c", "d", "e"}},
                                          {"Blank", std::vector<std::string>(12, "")}};
  EXPECT_EQ(manager->GetURL("Short", &table, "fallback"), "fallback");
  EXPECT_EQ(manager->GetURL("Nope", &table, "fallback"), "fallback");
  // An empty entry that exists is a valid answer: it comes back as it is, without the default and
  // without an error. That leaves three errors from four lookups.
  EXPECT_EQ(manager->GetURL("Blank", &table, "fallback"), "");
  EXPECT_EQ(manager->GetURL("Legals", nullptr, "fallback"), "fallback");
  ASSERT_EQ(errors.size(), 3u);
  // rfind from position 0 is a test for a prefix, so the wording after "with error " is left open.
  EXPECT_EQ(errors[0].rfind("ERROR - NO URL FOUND FOR KEY Short language 9 with error ", 0), 0u);
  EXPECT_EQ(errors[1], "ERROR - NO URL FOUND FOR KEY Nope");
}

TEST_F(Manager, LinksComeFromThePackagedTableOrTheBuildsHosts) {
  fake.locale->language = "fr";
  Wake();
  const std::string origin = services.Origin() + "/";
  ASSERT_NE(manager->DictURL(), nullptr);
  // Twelve entries match the columns 0 to 11 that LanguageIndex gives.
  EXPECT_EQ(manager->DictURL()->at("Legals").size(), 12u);
  EXPECT_EQ(manager->GetURL("Legals", manager->DictURL(), ""), origin + "web/legals.json?lang=fr");
  EXPECT_EQ(manager->LinkLegalFeedIndex(),
            origin + "wp-admin/admin-ajax.php?action=legals2-version&game=tusk-warden-classic");
  EXPECT_EQ(manager->LinkCountryRegulationIndex(),
            origin + "wp-admin/admin-ajax.php?action=agegate&game=tusk-warden-classic");
  // Until the legal document has been loaded this is the build's own link, which carries no
  // language.
  EXPECT_EQ(manager->LinkPrivacyPolicy(), origin + "web/privacy-policy.html");
  // The pages come in the player's language.
  EXPECT_EQ(manager->LinkFAQ(), origin + "web/faq.html?lang=fr");
  EXPECT_EQ(manager->LinkContact(), origin + "web/contact.html?lang=fr");
  // Every one of them is a page local-services serves.
  for (const std::string& link :
       {manager->LinkLegalFeedIndex(), manager->LinkCountryRegulationIndex(),
        manager->LinkCheckNews(), manager->LinkNews(), manager->LinkPrivacyPolicy(),
        manager->LinkTermsOfService(), manager->LinkFAQ(), manager->LinkContact()})
    EXPECT_EQ(services.Fetch(link).http, 200) << link;
  // The shop is left out of the fetches above; only its query is looked at.
  EXPECT_NE(manager->LinkZarnShop().find("utm_campaign="), std::string::npos);
}

// Nine hundredths of 1080 is 97.2, cut to 97. The buttons are 121 wide and stand side by side from
// the right edge, so they start at 1799, 1678 and 1557. The page gets the remaining 983 rows, so
// bar and page fill the screen without overlap.
TEST_F(Manager, TheBarTakesNineHundredthsOfTheScreen) {
  fake.device().screen->SetSize(1920, 1080);
  manager->Show(manager->LinkPrivacyPolicy());
  EXPECT_EQ(manager->rectTopBar().h, 97);
  EXPECT_EQ(manager->rectClose().w, 121);
  EXPECT_EQ(manager->rectClose().x, 1920 - 121);
  EXPECT_EQ(manager->rectForward().x, 1920 - 242);
  EXPECT_EQ(manager->rectBack().x, 1920 - 363);
  EXPECT_EQ(manager->glyphSize(), 45);
  EXPECT_EQ(view().ViewRect().y, 97);
  EXPECT_EQ(view().ViewRect().h, 1080 - 97);
}

TEST_F(Manager, ThePrivacyPageOpensAndTheBarNavigatesAndCloses) {
  int closed = 0;
  manager->Show(manager->LinkPrivacyPolicy(), [&] { ++closed; });
  EXPECT_TRUE(manager->isShown());
  ASSERT_TRUE(RunUntil([&] { return !view().loading(); }));
  EXPECT_NE(view().title().find("Privacy policy"), std::string::npos);

  // Through the real overlay path: the page's link, then the bar's buttons.
  auto& page = view();
  // The link is below the fold. Scrolling comes before PlaceOf because the place is on the screen
  // and moves with the page.
  page.HandleKey({tw::engine::Key::End, true});
  auto link = page.PlaceOf("a[href=\"contact.html\"]");
  ASSERT_TRUE(link);
  page.HandlePointer({1, tw::engine::PointerEvent::Phase::Down, *link});
  page.HandlePointer({1, tw::engine::PointerEvent::Phase::Up, *link});
  // Waits for the address as well, since loading() may still be false from the earlier page just
  // after the tap.
  ASSERT_TRUE(RunUntil([&] { return page.Url().ends_with("contact.html") && !page.loading(); }));

  // Offers the press to the overlays from the last to the first and stops at the one that takes
  // it, which then also gets the release. A tap that nobody takes fails the test.
  auto tap = [&](tw::engine::Rect r) {
    const tw::engine::Vec2 at = r.Center();
    auto overlays = tw::engine::Overlay::All();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
      if ((*it)->HandlePointer({2, tw::engine::PointerEvent::Phase::Down, at})) {
        (*it)->HandlePointer({2, tw::engine::PointerEvent::Phase::Up, at});
        return;
      }
    ADD_FAILURE() << "nothing took the tap";
  };
  tap(manager->rectBack());
  ASSERT_TRUE(
      RunUntil([&] { return page.Url().ends_with("privacy-policy.html") && !page.loading(); }));
  tap(manager->rectForward());
  ASSERT_TRUE(RunUntil([&] { return page.Url().ends_with("contact.html") && !page.loading(); }));
  // The centre is (15, 15), far to the left of the three buttons.
  tap({10, 10, 10, 10});  // the bar's empty part takes the tap and does nothing
  EXPECT_TRUE(manager->isShown());
  tap(manager->rectClose());
  EXPECT_FALSE(manager->isShown());
  EXPECT_EQ(closed, 1);
  // A fresh, hidden view waits for the next page.
  ASSERT_NE(manager->webView(), nullptr);
  EXPECT_FALSE(manager->webView()->GetVisibility());
  EXPECT_EQ(manager->webView()->Url(), "");
  // Closing with nothing shown must not run the close action a second time.
  manager->CloseWebView();
  EXPECT_EQ(closed, 1);
}

// By keys or pad alone: the back key walks back a page, and on the first page closes the view
// without reaching what lies under it.
TEST_F(Manager, TheBackKeyGoesBackAPageThenClosesTheView) {
  int closed = 0;
  manager->Show(manager->LinkPrivacyPolicy(), [&] { ++closed; });
  ASSERT_TRUE(RunUntil([&] { return !view().loading(); }));
  auto& page = view();
  // Loaded directly rather than by a link, which still leaves the privacy page behind it to go
  // back to.
  page.LoadURL(manager->LinkContact());
  ASSERT_TRUE(RunUntil([&] { return page.Url() == manager->LinkContact() && !page.loading(); }));
  EXPECT_TRUE(page.HandleKey({tw::engine::Key::Escape, true}));
  EXPECT_TRUE(page.HandleKey({tw::engine::Key::Escape, false}));
  ASSERT_TRUE(
      RunUntil([&] { return page.Url().ends_with("privacy-policy.html") && !page.loading(); }));
  EXPECT_TRUE(manager->isShown());
  // On the first page the pad's back button is taken too, and the view closes after the frame.
  tw::engine::PadEvent back{};
  back.kind = tw::engine::PadEvent::Kind::Button;
  back.button = tw::engine::PadButton::East;
  back.down = true;
  EXPECT_TRUE(page.HandlePad(back));
  // Closing happens in a later frame, not inside HandlePad, so the view is not replaced while its
  // own handler runs. The page reference is not used from here on.
  ASSERT_TRUE(RunUntil([&] { return !manager->isShown(); }));
  EXPECT_EQ(closed, 1);
}

TEST_F(Manager, ShowingAgainReplacesThePageAndDropsTheEarlierCloseAction) {
  int first = 0, second = 0;
  manager->Show(manager->LinkFAQ(), [&] { ++first; });
  manager->Show(manager->LinkContact(), [&] { ++second; });
  ASSERT_TRUE(RunUntil([&] { return !view().loading(); }));
  EXPECT_EQ(view().Url(), manager->LinkContact());
  manager->CloseWebView();
  // The first action is dropped, not put off: it has not run even after the view has closed.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Manager, LegalsFromLocalServicesReplaceTheLegalLinks) {
  int done = 0, failed = 0;
  manager->LoadLink([&] { ++done; }, [&] { ++failed; });
  // Either callback ends the wait, so a failure shows at once in the counts below and not as a
  // timeout.
  ASSERT_TRUE(RunUntil([&] { return done + failed > 0; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(failed, 0);
  // In the language of the link table's column.
  EXPECT_EQ(manager->LinkPrivacyPolicy(), services.Origin() + "/web/privacy-policy.html?lang=en");
  EXPECT_EQ(manager->LinkTermsOfService(), services.Origin() + "/web/terms-of-use.html?lang=en");
}

// Only web addresses are taken from the document; anything else would be read as a file.
TEST_F(Manager, LegalsTakeOnlyWebAddresses) {
  struct Case {
    const char* body;
    bool done;
    const char* privacy;  // the link afterwards; "" for the build's
  };
  // Any JSON object counts as a finished download, even when its entries are unusable: a relative
  // path, a file address or a number is passed over and the build's link stays. An array or text
  // that is not JSON calls the failure action.
  const Case cases[] = {
      {R"({"PP": "https://p.invalid/pp"})", true, "https://p.invalid/pp"},
      {R"({"PP": "../../settings.json", "TOU": "file:///etc/passwd"})", true, ""},
      {R"({"PP": 5})", true, ""},
      {R"(["PP"])", false, ""},
      {"not json", false, ""},
  };
  for (const auto& c : cases) {
    // The handler gets its own copy, since it runs on the server's side and stays registered after
    // this row is done.
    const std::string body = c.body;
    scripted.On("/web/legals.json", [body](const auto&, httplib::Response& res) {
      res.set_content(body, "application/json");
    });
    // The table's Legals row, served by the scripted server this time.
    WebLinks links = Links();
    // The key spells out port 443 and the links do not, yet they are expected on the scripted
    // server, so the default port has to count as the same host.
    links.hostMap = {{"https://legal.invalid:443/", scripted.url("/")}};
    WebviewManager::Configure(links);
    Wake();
    int done = 0, failed = 0;
    manager->LoadLink([&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([&] { return done + failed > 0; })) << c.body;
    EXPECT_EQ(done, c.done ? 1 : 0) << c.body;
    EXPECT_EQ(failed, c.done ? 0 : 1) << c.body;
    // An empty third column means the build's link, carried over to the scripted server by the
    // host map.
    const std::string expected = *c.privacy ? c.privacy : scripted.url("/web/privacy-policy.html");
    EXPECT_EQ(manager->LinkPrivacyPolicy(), expected) << c.body;
    // No row offers a usable TOU, so this link is the build's in every case.
    EXPECT_EQ(manager->LinkTermsOfService(), scripted.url("/web/terms-of-use.html")) << c.body;
  }
}

TEST_F(Manager, OfflineTheLegalsWaitForTheNetwork) {
  fake.reachability->reachable = false;
  int done = 0;
  // Being offline is a reason to wait, not a failure, so the failure action must not run.
  manager->LoadLink([&] { ++done; }, [&] { ADD_FAILURE(); });
  RunUntil([] { return false; }, 0.3);
  EXPECT_EQ(done, 0);
  // The server does answer, so it is the reachability flag alone that holds the download back.
  EXPECT_TRUE(services.Fetch(services.Origin() + "/web/legals.json?lang=en").http == 200);
  fake.reachability->reachable = true;
  // The same request goes through once the network is back; LoadLink is not called again.
  ASSERT_TRUE(RunUntil([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
}

// A packaged page is copied into the data folder's page folder and opened from there; a path
// that leaves the packaged folder, or names no page, opens nothing and writes nothing.
TEST_F(Manager, PackagedPagesStayInsideTheirFolders) {
  // Pages in memory replace the real assets. The link table is among them, and it also serves
  // below as a file that exists but is no page.
  auto resources = std::make_unique<tw::test::MapResources>();
  resources->files["Help/about us.html"] = "<p>about the game</p>";
  resources->files["Configs/URL.csv"] = "Legals,https://legal.invalid/web/legals.json?lang=en\n";
  fake.device().resources = std::move(resources);
  Wake();
  manager->Show("Help/about us.html");
  ASSERT_TRUE(RunUntil([&] { return !view().loading(); }));
  // The copy keeps its subfolder and the space in its name.
  EXPECT_TRUE(std::filesystem::exists(data / "Pages/Help/about us.html"));
  EXPECT_NE(view().Text().find("about the game"), std::string::npos);
  manager->CloseWebView();

  // The paths climb out at once, start at the root, climb out from inside a folder, name a file
  // that is no page, use a backslash, and name a page that does not exist.
  for (const char* path : {"../escape.html", "/etc/passwd", "Help/../../escape.html",
                           "Configs/URL.csv", "Help\\x.html", "Help/missing.html"}) {
    manager->Show(path);
    EXPECT_TRUE(manager->isShown()) << path;  // shown and empty, and "X" closes it
    // A few frames give a wrongly started load time to show itself before the address is checked.
    RunUntil([] { return false; }, 0.05);
    EXPECT_EQ(view().Url(), "") << path;
    manager->CloseWebView();
  }
  EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape.html"));
  // The table could be read from the resources, so its folder would be here if the copy were made
  // before the path was refused.
  EXPECT_FALSE(std::filesystem::exists(data / "Pages/Configs"));
}

}  // namespace
