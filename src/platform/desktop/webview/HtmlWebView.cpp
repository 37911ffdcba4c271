/*
 * Takes an address through checking, loading, layout and drawing, spread over several frames.
 * Navigate and StartLoad keep the history and begin a load, whose result waits in transfer_,
 * fileBody_ or fileError_ until Update hands it to ShowBody or ShowError. Both go through Build,
 * which replaces the litehtml document, and Relayout, which fits it to the view's width. Pictures
 * run beside this: the painter asks for them through RequestImage, and PumpImages collects those
 * that were fetched and lays the page out again. The input handlers move the page through
 * ScrollTo, which keeps the place within it.
 */
#include "platform/desktop/webview/HtmlWebView.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"
#include "platform/Log.h"
#include "platform/desktop/webview/HtmlPainter.h"
#include "platform/desktop/webview/MasterStyle.h"
#include "platform/desktop/webview/PageRules.h"

namespace tw::platform::desktop::webview {

namespace {

constexpr const char* kTag = "webview";
constexpr float kLine = 48;      // pixels a wheel notch, an arrow key or a pad step scrolls
constexpr float kDragStart = 8;  // pixels a press moves before it scrolls instead of clicking
constexpr const char* kDefaultUserAgent = "TuskWardenClassic/1.0 (X11; Linux x86_64; no scripts)";

// Reads a whole file, page or picture. The size is asked first, so a file over `limit` is refused
// before memory is taken for it; one of exactly `limit` bytes passes.
Result<std::string> ReadPage(const std::filesystem::path& file, uint64_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return Fail("the page " + file.string() + " cannot be read: " + ec.message());
  if (size > limit) return Fail("the page " + file.string() + " is larger than a page may be");
  std::ifstream in(file, std::ios::binary);
  std::string body(size, '\0');
  if (!in.read(body.data(), static_cast<std::streamsize>(size)))
    return Fail("the page " + file.string() + " cannot be read");
  return body;
}

// The decoded picture, or none (logged) for bytes that are no picture or too large a one.
std::shared_ptr<engine::Texture> Picture(const std::string& url, const std::string& bytes) {
  // The size is read from the header bytes, so a picture with too long a side is turned away
  // before it is decoded.
  if (auto size = CheckPictureSize(bytes); !size) {
    Log(LogLevel::Warning, kTag, url + ": " + size.error());
    return nullptr;
  }
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  auto picture = engine::Texture::FromBytes(data, url);
  if (!picture) Log(LogLevel::Warning, kTag, url + " is no picture the view can show");
  return picture;
}

}  // namespace

HtmlWebView::HtmlWebView(HttpClient& http, const Screen& screen, std::filesystem::path dataRoot)
    : http_(http),
      screen_(screen),
      dataRoot_(std::move(dataRoot)),
      userAgent_(kDefaultUserAgent),
      context_(std::make_unique<litehtml::context>()),
      painter_(std::make_unique<HtmlPainter>()) {
  context_->load_master_stylesheet(MasterStyle());
  painter_->requestImage = [this](const std::string& url) { RequestImage(url); };
  painter_->image = [this](const std::string& url) -> std::shared_ptr<engine::Texture> {
    auto it = images_.find(url);
    return it == images_.end() ? nullptr : it->second.texture;
  };
  // The click arrives inside the layout engine's own handling: follow it at the next update.
  painter_->followLink = [this](const std::string& url) { clickedLink_ = url; };
}

HtmlWebView::~HtmlWebView() {
  Hide();
  // The document holds a raw pointer to the painter, whose image callback reads images_. Members
  // go in reverse order, images_ before document_, so the document is dropped here while both
  // still exist.
  document_.reset();
}

void HtmlWebView::Init(bool transparent, const std::string& userAgent, WebViewCallbacks callbacks) {
  transparent_ = transparent;
  userAgent_ = userAgent.empty() ? kDefaultUserAgent : userAgent;
  callbacks_ = std::move(callbacks);
}

void HtmlWebView::LoadURL(const std::string& url) { Navigate(url, {}, true); }

// Negative margins count as 0. Nothing is laid out here: Update sees that the width differs from
// laidOutWidth_ and does it.
void HtmlWebView::SetMargins(int left, int top, int right, int bottom) {
  margins_[0] = std::max(0, left);
  margins_[1] = std::max(0, top);
  margins_[2] = std::max(0, right);
  margins_[3] = std::max(0, bottom);
  Dirty();
}

void HtmlWebView::SetVisibility(bool visible) {
  visible_ = visible;
  if (visible)
    Show();
  else
    Hide();
}

void HtmlWebView::GoBack() {
  if (!CanGoBack()) return;
  // The place is saved before index_ moves, as it belongs to the entry being left; ShowBody uses
  // it when that entry is loaded again. The entry itself stays in the list for GoForward.
  history_[index_].scroll = scroll_;
  --index_;
  StartLoad();
}

void HtmlWebView::GoForward() {
  if (!CanGoForward()) return;
  history_[index_].scroll = scroll_;
  ++index_;
  StartLoad();
}

std::string HtmlWebView::Url() const { return index_ < 0 ? std::string() : history_[index_].url; }

// Margins wider than the window give a size of 0, not a negative one. On a window 1280 wide,
// margins of 100 left and 80 right give x 100 and width 1100.
engine::Rect HtmlWebView::ViewRect() const {
  const float w = static_cast<float>(screen_.Width()), h = static_cast<float>(screen_.Height());
  return {static_cast<float>(margins_[0]), static_cast<float>(margins_[1]),
          std::max(0.f, w - margins_[0] - margins_[2]),
          std::max(0.f, h - margins_[1] - margins_[3])};
}

int HtmlWebView::contentHeight() const { return document_ ? document_->height() : 0; }

const std::string& HtmlWebView::title() const { return painter_->caption(); }

std::string HtmlWebView::Text() const {
  std::string text;
  if (document_ && document_->root()) document_->root()->get_text(text);
  // Runs of blanks as one, so that tests can look for phrases.
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  return out;
}

std::optional<engine::Vec2> HtmlWebView::PlaceOf(const std::string& selector) const {
  if (!document_ || !document_->root()) return std::nullopt;
  auto element = document_->root()->select_one(selector);
  // An inline element has no box of its own: its first word stands for it.
  while (element && element->get_placement().width == 0 && element->get_children_count() > 0)
    element = element->get_child(0);
  if (!element) return std::nullopt;
  const litehtml::position at = element->get_placement();
  const engine::Rect view = ViewRect();
  // From page to window: with the view at y 50 and scrolled by 300, an element 20 high at page y
  // 400 has its middle at 50 + 400 - 300 + 10 = 160. An element scrolled away gives a point
  // outside the view.
  return engine::Vec2{view.x + at.x + at.width / 2.0f, view.y + at.y - scroll_ + at.height / 2.0f};
}

void HtmlWebView::Dirty() {
  if (engine::Runtime::Exists()) engine::Runtime::Get().MarkDirty();
}

// `from` has two uses: CheckAddress judges by it what the address may reach, and its being empty
// marks the app's own request, whose refusal is shown as a page.
void HtmlWebView::Navigate(const std::string& url, const std::string& from, bool push) {
  auto address = CheckAddress(url, from, dataRoot_);
  if (!address) {
    Log(LogLevel::Warning, kTag, address.error());
    if (from.empty()) {
      // The app asked for it: the view shows why nothing came.
      if (push) {
        // A new page ends the forward history: with four entries and index_ 1, entries 2 and 3 go
        // and the new one becomes entry 2. A refused address gets an entry too, so Url() names it
        // in the notice.
        if (index_ >= 0) history_.resize(index_ + 1);
        history_.push_back({url});
        index_ = static_cast<int>(history_.size()) - 1;
      }
      // A load still running is dropped, or its page would replace the notice. The reason waits
      // for Update, so onError is not called from inside LoadURL.
      transfer_.reset();
      fileBody_.reset();
      fileError_ = address.error();
    } else if (callbacks_.onError) {
      // A refused link leaves the page as it is.
      callbacks_.onError(address.error());
    }
    return;
  }
  // A link to a place on the page shown only scrolls.
  if (!from.empty() && !address->fragment.empty() && index_ >= 0 && document_ &&
      CheckAddress(history_[index_].url, {}, dataRoot_).ok() &&
      address->url == CheckAddress(history_[index_].url, {}, dataRoot_)->url) {
    ScrollToFragment(address->fragment);
    return;
  }
  if (push) {
    if (index_ >= 0) {
      history_[index_].scroll = scroll_;
      history_.resize(index_ + 1);
    }
    history_.push_back({url});
    index_ = static_cast<int>(history_.size()) - 1;
  }
  StartLoad();
}

// Loads the entry at index_, which must exist. Whatever an earlier load left is cleared first, so
// that Update cannot show it under the new address.
void HtmlWebView::StartLoad() {
  transfer_.reset();
  fileBody_.reset();
  fileError_.reset();
  const std::string& url = history_[index_].url;
  // Entries were checked when they were made; the app's own are checked again here.
  auto address = CheckAddress(url, {}, dataRoot_);
  if (!address) {
    fileError_ = address.error();
    return;
  }
  fragment_ = address->fragment;
  if (address->kind == PageAddress::Kind::File) {
    // A local page is read at once but shown from Update, as a fetched one is, so the callbacks
    // run from there in both cases.
    auto body = ReadPage(address->file, kMaxPageBytes);
    if (body)
      fileBody_ = std::move(*body);
    else
      fileError_ = body.error();
    return;
  }
  HttpRequest request;
  request.url = address->url;
  request.headers.push_back({"User-Agent", userAgent_});
  request.headers.push_back({"Accept", "text/html, text/plain;q=0.8, */*;q=0.5"});
  request.maxResponseBytes = kMaxPageBytes;
  transfer_ = http_.Start(std::move(request));
  Dirty();
}

// The order matters: a clicked link goes first, so a local page it leads to is shown in the same
// call, and pictures and layout follow once the page they belong to is in place.
void HtmlWebView::Update() {
  if (clickedLink_) {
    const std::string link = std::move(*clickedLink_);
    clickedLink_.reset();
    Navigate(link, Url(), true);
  }
  if (fileError_) {
    // Taken out and cleared before ShowError runs: onError may start another load, and clearing
    // afterwards would wipe that load's result.
    const std::string reason = std::move(*fileError_);
    fileError_.reset();
    ShowError(reason);
  }
  if (fileBody_) {
    const std::string body = std::move(*fileBody_);
    fileBody_.reset();
    ShowBody(body);
  }
  if (transfer_ && transfer_->IsDone()) {
    // Copied out for the same reason: a callback may put a new transfer into transfer_, which a
    // later reset would drop.
    const HttpResponse response = transfer_->response();
    transfer_.reset();
    if (response.ok())
      ShowBody(response.body);
    else
      ShowError(response.error);
  }
  PumpImages();
  // A stick held at 1 scrolls 48 / 4 = 12 pixels a call, at 0.5 it scrolls 6.
  if (padSpeed_ != 0) ScrollTo(scroll_ + padSpeed_ * kLine / 4);
  if (document_ && static_cast<int>(ViewRect().w) != laidOutWidth_) Relayout();
}

void HtmlWebView::ShowBody(const std::string& body) {
  auto markup = PageMarkup(body);
  if (!markup) return ShowError(markup.error());
  Build(*markup);
  if (!document_) return ShowError("the page could not be laid out");
  // The layout in Build still used the old page's place, so it is set back to the top. A new entry
  // has a saved place of 0; one reached through the history has the place it was left at. A named
  // place on the page goes before either.
  scroll_ = 0;
  if (!fragment_.empty())
    ScrollToFragment(fragment_);
  else
    ScrollTo(history_[index_].scroll);
  if (callbacks_.onLoaded) callbacks_.onLoaded(Url());
}

void HtmlWebView::ShowError(const std::string& reason) {
  Log(LogLevel::Warning, kTag, Url() + ": " + reason);
  // The notice is built without PageMarkup, from markup written here. Reason and address are
  // escaped, so that a "<" in them shows as text.
  Build(
      "<html><body style=\"margin: 24px; font-size: 18px\"><h2>This page cannot be shown</h2>"
      "<p>" +
      EscapeText(reason) + "</p><p style=\"color: #666666\">" + EscapeText(Url()) +
      "</p></body></html>");
  scroll_ = 0;
  if (callbacks_.onError) callbacks_.onError(reason);
}

void HtmlWebView::Build(const std::string& markup) {
  // Pictures belong to one page: clearing the map drops transfers still running and frees the
  // places counted against kMaxImages.
  images_.clear();
  document_.reset();
  laidOutWidth_ = -1;
  painter_->SetPageAddress(Url());
  const engine::Rect view = ViewRect();
  painter_->SetViewport(static_cast<int>(view.w), static_cast<int>(view.h));
  try {
    document_ = litehtml::document::createFromUTF8(markup.c_str(), painter_.get(), context_.get());
  } catch (const std::exception& e) {
    Log(LogLevel::Warning, kTag, std::string("the page could not be read: ") + e.what());
    document_.reset();
  }
  if (document_) Relayout();
  Dirty();
}

void HtmlWebView::Relayout() {
  if (!document_) return;
  const engine::Rect view = ViewRect();
  laidOutWidth_ = static_cast<int>(view.w);
  painter_->SetViewport(laidOutWidth_, static_cast<int>(view.h));
  // A width of 0 is laid out as 1, but laidOutWidth_ keeps the 0; otherwise Update would see a
  // difference and lay out again on each call.
  document_->render(std::max(1, laidOutWidth_));
  ScrollTo(scroll_);
  Dirty();
}

// Callers may pass a value beyond either end, as the End key does. A page 2400 high in a view 600
// high scrolls from 0 to 1800; a page that fits stays at 0.
void HtmlWebView::ScrollTo(float y) {
  const float limit = std::max(0.f, static_cast<float>(contentHeight()) - ViewRect().h);
  const float next = std::clamp(y, 0.f, limit);
  if (next != scroll_) {
    scroll_ = next;
    Dirty();
  }
}

void HtmlWebView::ScrollToFragment(const std::string& fragment) {
  if (!document_ || !document_->root()) return;
  // Only names and ids of plain letters, digits, "-" and "_" make a selector.
  const bool plain = !fragment.empty() && std::ranges::all_of(fragment, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  if (!plain) return;
  auto target = document_->root()->select_one("#" + fragment);
  if (!target) target = document_->root()->select_one("a[name=" + fragment + "]");
  if (target) ScrollTo(static_cast<float>(target->get_placement().y));
}

void HtmlWebView::RequestImage(const std::string& url) {
  if (images_.contains(url) || images_.size() >= kMaxImages) return;
  // The entry is made before the address is checked, so one that is refused or fails keeps an
  // empty entry and is not asked for again while this page is shown. Such entries count towards
  // kMaxImages too.
  Image& image = images_[url];
  auto address = CheckAddress(url, Url(), dataRoot_);
  if (!address) {
    Log(LogLevel::Warning, kTag, address.error());
    return;
  }
  if (address->kind == PageAddress::Kind::File) {
    auto bytes = ReadPage(address->file, kMaxImageBytes);
    if (!bytes) return Log(LogLevel::Warning, kTag, bytes.error());
    image.texture = Picture(url, *bytes);
    return;
  }
  HttpRequest request;
  request.url = address->url;
  request.headers.push_back({"User-Agent", userAgent_});
  request.maxResponseBytes = kMaxImageBytes;
  image.transfer = http_.Start(std::move(request));
}

void HtmlWebView::PumpImages() {
  bool arrived = false;
  for (auto& [url, image] : images_) {
    if (!image.transfer || !image.transfer->IsDone()) continue;
    const HttpResponse& response = image.transfer->response();
    if (response.ok()) {
      image.texture = Picture(url, response.body);
      arrived = arrived || image.texture != nullptr;
    } else {
      Log(LogLevel::Warning, kTag, url + ": " + response.error);
    }
    // Dropped only after the last use of `response`, which may refer into it. An entry without a
    // transfer is finished, whether or not it has a texture.
    image.transfer.reset();
  }
  // Pictures change the layout: the page is laid out again once they came.
  if (arrived) Relayout();
}

// One pointer holds the page from press to release, and pointer_ is -1 when none does. Moves and
// releases of other pointers are not taken.
bool HtmlWebView::HandlePointer(const engine::PointerEvent& event) {
  using Phase = engine::PointerEvent::Phase;
  if (!visible_) return false;
  const engine::Rect view = ViewRect();
  const float x = event.position.x - view.x, y = event.position.y - view.y;
  litehtml::position::vector redraw;
  if (event.phase == Phase::Down) {
    // While one pointer is down, a second press inside the view is taken without effect; a press
    // outside is left alone.
    if (!view.Contains(event.position) || pointer_ != -1) return view.Contains(event.position);
    pointer_ = event.id;
    pressedAt_ = event.position;
    pressedScroll_ = scroll_;
    dragging_ = false;
    if (document_) {
      // The engine presses what the pointer is over, so it is told where the pointer is first.
      const int docX = static_cast<int>(x), docY = static_cast<int>(y + scroll_);
      document_->on_mouse_over(docX, docY, docX, static_cast<int>(y), redraw);
      document_->on_lbutton_down(docX, docY, docX, static_cast<int>(y), redraw);
    }
    Dirty();
    return true;
  }
  if (event.id != pointer_) return false;
  switch (event.phase) {
    case Phase::Move:
      // A press stays a click while both distances are under kDragStart: 5 across and 7 down is
      // still one, 3 across and 8 down is a drag.
      if (!dragging_ && std::abs(event.position.y - pressedAt_.y) < kDragStart &&
          std::abs(event.position.x - pressedAt_.x) < kDragStart)
        return true;
      if (!dragging_ && document_) document_->on_mouse_leave(redraw);  // no click after a drag
      dragging_ = true;
      // Measured from the press, not from the last move, so clamping at an end adds no drift.
      // Pressed at y 300 with scroll 100 and now at y 260, the page stands at 140.
      ScrollTo(pressedScroll_ - (event.position.y - pressedAt_.y));
      return true;
    case Phase::Up:
      if (!dragging_ && document_) {
        const int docX = static_cast<int>(x), docY = static_cast<int>(y + scroll_);
        document_->on_mouse_over(docX, docY, docX, static_cast<int>(y), redraw);
        document_->on_lbutton_up(docX, docY, docX, static_cast<int>(y), redraw);
      }
      pointer_ = -1;
      Dirty();
      return true;
    default:
      if (document_) document_->on_mouse_leave(redraw);
      pointer_ = -1;
      return true;
  }
}

bool HtmlWebView::HandleWheel(const engine::WheelEvent& event) {
  if (!visible_ || !ViewRect().Contains(event.position)) return false;
  // Positive lines move towards the top; -2 lines scroll 96 pixels down the page.
  ScrollTo(scroll_ - event.lines * kLine);
  return true;
}

// Acts on the press only, but answers true for the release as well. False means that this is the
// first page and the app gave no callback for it.
bool HtmlWebView::Back(bool down) {
  if (CanGoBack()) {
    if (down) GoBack();
    return true;
  }
  if (!callbacks_.onBackFromFirstPage) return false;
  if (down) callbacks_.onBackFromFirstPage();
  return true;
}

bool HtmlWebView::HandleKey(const engine::KeyEvent& event) {
  if (!visible_) return false;
  switch (event.key) {
    case engine::Key::Up:
    case engine::Key::Down:
      if (event.down) ScrollTo(scroll_ + (event.key == engine::Key::Down ? kLine : -kLine));
      return true;
    case engine::Key::Home:
      if (event.down) ScrollTo(0);
      return true;
    case engine::Key::End:
      if (event.down) ScrollTo(static_cast<float>(contentHeight()));
      return true;
    case engine::Key::Escape:
      // The back key walks back through the pages; on the first page it is the app's.
      return Back(event.down);
    default:
      return false;
  }
}

bool HtmlWebView::HandlePad(const engine::PadEvent& event) {
  if (!visible_) return false;
  if (event.kind == engine::PadEvent::Kind::Axis) {
    if (event.axis != engine::PadAxis::LeftY && event.axis != engine::PadAxis::RightY) return false;
    // A stick near its middle counts as at rest: 0.2 gives 0, 0.3 stays 0.3. The value is stored
    // and applied in Update, so a held stick scrolls on without new events.
    padSpeed_ = std::abs(event.value) < 0.25f ? 0.f : event.value;
    return true;
  }
  switch (event.button) {
    case engine::PadButton::DPadUp:
    case engine::PadButton::DPadDown:
      if (event.down)
        ScrollTo(scroll_ + (event.button == engine::PadButton::DPadDown ? kLine : -kLine));
      return true;
    case engine::PadButton::East:
      return Back(event.down);
    default:
      return false;
  }
}

void HtmlWebView::Draw(engine::Renderer& renderer) {
  if (!visible_) return;
  const engine::Rect view = ViewRect();
  if (view.w <= 0 || view.h <= 0) return;
  if (!transparent_) renderer.FillRect(view, engine::Color::White());
  if (document_) {
    painter_->BeginDraw(renderer, view);
    const litehtml::position clip(static_cast<int>(view.x), static_cast<int>(view.y),
                                  static_cast<int>(view.w), static_cast<int>(view.h));
    // The page is placed with its top moved up by the scroll, and the clip cuts it to the view.
    // The renderer travels as litehtml's opaque drawing handle.
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&renderer), static_cast<int>(view.x),
                    static_cast<int>(view.y - scroll_), &clip);
    painter_->EndDraw();
  }
  // Where the view stands on a longer page.
  const float content = static_cast<float>(contentHeight());
  if (content > view.h) {
    // The bar is to the view as the view is to the page, but at least 24 pixels. View 600 and page
    // 2400 give 150; at scroll 900 of 1800 it stands 225 down, half of the 450 it can travel. The
    // test above keeps the divisor over 0.
    const float bar = std::max(24.f, view.h * view.h / content);
    const float at = view.y + (view.h - bar) * (scroll_ / (content - view.h));
    renderer.FillRect({view.x + view.w - 6, at, 4, bar}, engine::Color{60, 60, 60, 140});
  }
  if (loading()) renderer.FillRect({view.x, view.y, view.w, 3}, engine::Color{26, 95, 180, 255});
}

}  // namespace tw::platform::desktop::webview
