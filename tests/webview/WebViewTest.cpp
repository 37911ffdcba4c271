// The desktop browser on real pages over HTTPS: what it shows, how it scrolls and navigates, and
// that pages no browser should take end in a notice and one error report.
#include <chrono>

#include "engine/draw/Renderer.h"
#include "webview/WebFixture.h"

namespace {

using tw::engine::PointerEvent;
using tw::engine::Vec2;
using tw::platform::desktop::webview::HtmlWebView;

class WebView : public tw::test::WebFixture {
 protected:
  static void Tap(HtmlWebView& view, Vec2 at) {
    EXPECT_TRUE(view.HandlePointer({1, PointerEvent::Phase::Down, at}));
    EXPECT_TRUE(view.HandlePointer({1, PointerEvent::Phase::Up, at}));
  }
};

TEST_F(WebView, ShowsThePrivacyPageWithItsOwnStyle) {
  auto view = NewView();
  view->LoadURL(Page("privacy-policy"));
  ASSERT_TRUE(Settle(*view));
  ASSERT_EQ(events.loaded, std::vector<std::string>{Page("privacy-policy")});
  EXPECT_TRUE(events.errors.empty());
  EXPECT_NE(view->title().find("Privacy policy"), std::string::npos);
  EXPECT_NE(view->Text().find("What we keep"), std::string::npos);
  EXPECT_GT(view->contentHeight(), view->ViewRect().h);  // long enough to scroll

  auto window = tw::engine::Window::Create({.width = 1136, .height = 640, .resizable = false});
  ASSERT_TRUE(window.ok()) << window.error();
  auto& renderer = (*window)->renderer();
  renderer.Clear(tw::engine::Color::Black());
  view->Draw(renderer);
  renderer.Present();
  const auto pixels = renderer.ReadPixels();
  // Above the view nothing is drawn; the page's header band has its own colour; the body is
  // the page's light background with dark text on it.
  EXPECT_EQ(pixels.At(500, 20), tw::engine::Color::Black());
  EXPECT_EQ(pixels.At(1100, 62), (tw::engine::Color{0x2f, 0x4a, 0x3a, 255}));
  int dark = 0, light = 0;
  for (int y = 200; y < 640; ++y)
    for (int x = 0; x < 1136; ++x) {
      const auto c = pixels.At(x, y);
      (c.r + c.g + c.b < 200 ? dark : light) += 1;
    }
  EXPECT_GT(dark, 2000);
  EXPECT_GT(light, dark * 5);
}

TEST_F(WebView, FollowsLinksAndWalksBackAndForward) {
  auto view = NewView();
  view->LoadURL(Page("privacy-policy"));
  ASSERT_TRUE(Settle(*view));
  EXPECT_FALSE(view->CanGoBack());

  auto link = view->PlaceOf("a[href=\"contact.html\"]");
  ASSERT_TRUE(link);
  // Links below the fold are brought into view first.
  view->HandleKey({tw::engine::Key::End, true});
  link = view->PlaceOf("a[href=\"contact.html\"]");
  ASSERT_TRUE(link && view->ViewRect().Contains(*link));
  Tap(*view, *link);
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(view->Url(), Page("contact"));
  EXPECT_NE(view->title().find("Contact"), std::string::npos);
  EXPECT_TRUE(view->CanGoBack());
  EXPECT_FALSE(view->CanGoForward());

  view->GoBack();
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(view->Url(), Page("privacy-policy"));
  EXPECT_GT(view->scroll(), 0);  // where the reader left it
  EXPECT_TRUE(view->CanGoForward());
  view->GoForward();
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(view->Url(), Page("contact"));
  EXPECT_EQ(events.loaded.size(), 4u);
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(WebView, ScrollsByWheelDragKeysAndPadWithinThePage) {
  auto view = NewView();
  view->LoadURL(Page("privacy-policy"));
  ASSERT_TRUE(Settle(*view));
  const float bottom = view->contentHeight() - view->ViewRect().h;
  const Vec2 middle{560, 400};

  EXPECT_TRUE(view->HandleWheel({middle, -2}));
  EXPECT_FLOAT_EQ(view->scroll(), 96);
  EXPECT_FALSE(view->HandleWheel({{560, 20}, -2}));  // over the bar, not the page
  EXPECT_TRUE(view->HandleWheel({middle, 100}));
  EXPECT_FLOAT_EQ(view->scroll(), 0);  // not above the top

  // A drag scrolls and clicks nothing, even when it starts on a link.
  view->HandleKey({tw::engine::Key::End, true});
  EXPECT_FLOAT_EQ(view->scroll(), bottom);
  const auto link = view->PlaceOf("a[href=\"contact.html\"]");
  ASSERT_TRUE(link);
  EXPECT_TRUE(view->HandlePointer({3, PointerEvent::Phase::Down, *link}));
  EXPECT_TRUE(view->HandlePointer({3, PointerEvent::Phase::Move, {link->x, link->y + 100}}));
  EXPECT_TRUE(view->HandlePointer({3, PointerEvent::Phase::Up, {link->x, link->y + 100}}));
  EXPECT_FLOAT_EQ(view->scroll(), bottom - 100);
  view->Update();
  EXPECT_FALSE(view->loading());
  EXPECT_EQ(view->Url(), Page("privacy-policy"));

  tw::engine::PadEvent down;
  down.button = tw::engine::PadButton::DPadDown;
  down.down = true;
  EXPECT_TRUE(view->HandlePad(down));
  EXPECT_FLOAT_EQ(view->scroll(), bottom - 52);
  EXPECT_TRUE(view->HandleKey({tw::engine::Key::Up, true}));
  EXPECT_FLOAT_EQ(view->scroll(), bottom - 100);

  // Presses on the bar above the page are not the page's.
  EXPECT_FALSE(view->HandlePointer({4, PointerEvent::Phase::Down, {560, 20}}));
  view->SetVisibility(false);
  EXPECT_FALSE(view->HandlePointer({5, PointerEvent::Phase::Down, middle}));
}

// Each bad page ends in the view's notice and one error, and the view goes on.
TEST_F(WebView, PagesNoBrowserShouldTakeEndCleanly) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  deep += "deep";
  std::string wide = "<html><body>";
  for (int i = 0; i < 30000; ++i) wide += "<span>x</span>";
  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"huge", std::string(size_t{5} << 20, 'a')},
      {"deep", deep},
      {"wide", wide},
  };
  auto view = NewView();
  for (const auto& c : cases) {
    const std::string body = c.body;
    scripted.On(std::string("/") + c.name, [body](const auto&, httplib::Response& res) {
      res.set_content(body, "text/html");
    });
    events = {};
    view->LoadURL(scripted.url(std::string("/") + c.name));
    ASSERT_TRUE(Settle(*view)) << c.name;
    EXPECT_EQ(events.errors.size(), 1u) << c.name;
    EXPECT_TRUE(events.loaded.empty()) << c.name;
    EXPECT_NE(view->Text().find("This page cannot be shown"), std::string::npos) << c.name;
  }
  // And the next good page shows as ever.
  view->LoadURL(Page("faq"));
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(events.loaded.size(), 1u);
  EXPECT_TRUE(view->CanGoBack());
}

TEST_F(WebView, PicturesAreFetchedAndDrawnInTheLayout) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
      "<rect width=\"40\" height=\"30\" fill=\"#ff0000\"/></svg>";
  // A small file that claims a picture no memory could hold.
  std::string bomb("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06", 26);
  scripted.On("/pic.svg", [svg](const auto&, httplib::Response& res) {
    res.set_content(svg, "image/svg+xml");
  });
  scripted.On("/bomb.png",
              [bomb](const auto&, httplib::Response& res) { res.set_content(bomb, "image/png"); });
  scripted.On("/pictures", [](const auto&, httplib::Response& res) {
    res.set_content(
        "<p><img id=\"bomb\" src=\"bomb.png\"></p><p>before</p>"
        "<p><img id=\"pic\" src=\"pic.svg\"></p><p>after</p>",
        "text/html");
  });
  auto view = NewView();
  view->LoadURL(scripted.url("/pictures"));
  ASSERT_TRUE(Settle(*view));
  // The picture arrives after the page, and the page is laid out again around it.
  const auto start = std::chrono::steady_clock::now();
  std::optional<Vec2> pic;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    view->Update();
    if ((pic = view->PlaceOf("#pic")) && view->PlaceOf("#pic")->y > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int i = 0; i < 200; ++i) {
    view->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pic = view->PlaceOf("#pic");
  ASSERT_TRUE(pic);
  auto window = tw::engine::Window::Create({.width = 1136, .height = 640, .resizable = false});
  ASSERT_TRUE(window.ok()) << window.error();
  auto& renderer = (*window)->renderer();
  view->Draw(renderer);
  renderer.Present();
  const auto pixels = renderer.ReadPixels();
  EXPECT_EQ(pixels.At(static_cast<int>(pic->x), static_cast<int>(pic->y)),
            (tw::engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(events.loaded.size(), 1u);
}

TEST_F(WebView, PlainTextIsShownAsText) {
  scripted.On("/notes.txt", [](const auto&, httplib::Response& res) {
    res.set_content("line one <b>not bold</b>\nline two", "text/plain");
  });
  auto view = NewView();
  view->LoadURL(scripted.url("/notes.txt"));
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(events.loaded.size(), 1u);
  EXPECT_NE(view->Text().find("line one <b>not bold</b>"), std::string::npos);
}

// A remote page may lead to the network only: a link, a base address or a picture that names a
// local file is refused, and the page stays as it is.
TEST_F(WebView, ARemotePageCannotReachLocalFiles) {
  data.Write("secret.html", "<p>the secret page</p>");
  data.Write("secret.png", "not read");
  const std::string secret = "file://" + (data / "secret.html").string();
  scripted.On("/lure", [secret, this](const auto&, httplib::Response& res) {
    res.set_content("<p><a id=\"a\" href=\"" + secret + "\">open</a></p>" +
                        "<p><a id=\"b\" href=\"javascript:alert(1)\">run</a></p>" +
                        "<img src=\"file://" + (data / "secret.png").string() + "\">",
                    "text/html");
  });
  scripted.On("/based", [this](const auto&, httplib::Response& res) {
    res.set_content("<base href=\"file://" + data.path().string() +
                        "/\"><a id=\"c\" href=\"secret.html\">open</a>",
                    "text/html");
  });
  for (const char* page : {"/lure", "/based"}) {
    auto view = NewView();
    view->LoadURL(scripted.url(page));
    ASSERT_TRUE(Settle(*view));
    for (const char* id : {"#a", "#b", "#c"}) {
      const auto link = view->PlaceOf(id);
      if (!link) continue;
      events.errors.clear();
      Tap(*view, *link);
      ASSERT_TRUE(Settle(*view));
      EXPECT_EQ(view->Url(), scripted.url(page)) << page << id;
      EXPECT_EQ(view->Text().find("the secret page"), std::string::npos);
      EXPECT_EQ(events.errors.size(), 1u) << page << id;
    }
  }
}

// A page the app wrote into its data folder shows, may lead to its own folder, and no further.
TEST_F(WebView, ALocalPageStaysInItsFolder) {
  data.Write("Pages/help/index.html",
             "<p>help</p><a id=\"near\" href=\"more.html\">more</a>"
             "<a id=\"far\" href=\"../../settings.json\">settings</a>");
  data.Write("Pages/help/more.html", "<p>more help</p>");
  data.Write("settings.json", "{\"token\": \"kept\"}");
  auto view = NewView();
  view->LoadURL("file://" + (data / "Pages/help/index.html").string());
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(events.loaded.size(), 1u);

  Tap(*view, *view->PlaceOf("#far"));
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(view->Text().find("kept"), std::string::npos);
  EXPECT_EQ(events.errors.size(), 1u);

  Tap(*view, *view->PlaceOf("#near"));
  ASSERT_TRUE(Settle(*view));
  EXPECT_NE(view->Text().find("more help"), std::string::npos);

  // The app itself opens no file outside its data folder.
  events = {};
  view->LoadURL("file:///etc/passwd");
  ASSERT_TRUE(Settle(*view));
  EXPECT_EQ(events.errors.size(), 1u);
  EXPECT_EQ(view->Text().find("root:"), std::string::npos);
}

}  // namespace
