// The desktop's in-app browser: pages fetched through the app's HTTPS client (or read from the
// data folder), laid out by the HTML engine and drawn with the engine's renderer as an overlay
// above the app's UI. It scrolls by wheel, drag, arrow keys and pad, follows links, keeps a
// history for back and forward, and runs no scripts. A page that cannot be shown (refused,
// failed, binary, too deep or too large) leaves a short notice in the view and is reported
// through onError. Main thread only; loading advances in Update, once a frame.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/host/Overlay.h"
#include "platform/HttpClient.h"
#include "platform/Screen.h"
#include "platform/WebView.h"

namespace litehtml {
class context;
class document;
}  // namespace litehtml

namespace tw::engine {
class Texture;
}

namespace tw::platform::desktop::webview {

class HtmlPainter;  // NOLINT(cppcoreguidelines-virtual-class-destructor): see its header

// A page body larger than this is refused by the client.
inline constexpr uint64_t kMaxPageBytes = uint64_t{4} << 20;
inline constexpr uint64_t kMaxImageBytes = uint64_t{8} << 20;
inline constexpr size_t kMaxImages = 64;

class HtmlWebView final : public WebView, public engine::Overlay {
 public:
  HtmlWebView(HttpClient& http, const Screen& screen, std::filesystem::path dataRoot);
  ~HtmlWebView() override;

  void Init(bool transparent, const std::string& userAgent, WebViewCallbacks callbacks) override;
  void LoadURL(const std::string& url) override;
  void SetMargins(int left, int top, int right, int bottom) override;
  void SetVisibility(bool visible) override;
  [[nodiscard]] bool GetVisibility() const override { return visible_; }
  [[nodiscard]] bool CanGoBack() const override { return index_ > 0; }
  [[nodiscard]] bool CanGoForward() const override {
    return index_ + 1 < static_cast<int>(history_.size());
  }
  void GoBack() override;
  void GoForward() override;
  [[nodiscard]] std::string Url() const override;

  bool HandlePointer(const engine::PointerEvent& event) override;
  bool HandleWheel(const engine::WheelEvent& event) override;
  bool HandleKey(const engine::KeyEvent& event) override;
  bool HandlePad(const engine::PadEvent& event) override;
  void Update() override;
  void Draw(engine::Renderer& renderer) override;

  // --- for tests and the screenshot program
  [[nodiscard]] bool loading() const { return transfer_ != nullptr || fileBody_.has_value(); }
  [[nodiscard]] float scroll() const { return scroll_; }
  [[nodiscard]] int contentHeight() const;
  [[nodiscard]] const std::string& title() const;
  // The page's text, words joined by blanks, for checking what is shown.
  [[nodiscard]] std::string Text() const;
  // The view's rectangle in window pixels.
  [[nodiscard]] engine::Rect ViewRect() const;
  // The middle of the first element that `selector` matches, in window pixels; none when no
  // element matches.
  [[nodiscard]] std::optional<engine::Vec2> PlaceOf(const std::string& selector) const;

 private:
  // The back key or button: a page back, or on the first page the app's answer if it gave one.
  bool Back(bool down);
  struct Entry {
    std::string url;
    float scroll = 0;
  };
  struct Image {
    std::unique_ptr<HttpTransfer> transfer;
    std::shared_ptr<engine::Texture> texture;
  };

  // Opens `url` as the page at `from` asks (empty: the app); a new history entry when `push`.
  void Navigate(const std::string& url, const std::string& from, bool push);
  void StartLoad();
  void ShowBody(const std::string& body);
  void ShowError(const std::string& reason);
  void Build(const std::string& markup);
  void Relayout();
  void ScrollTo(float y);
  void ScrollToFragment(const std::string& fragment);
  void RequestImage(const std::string& url);
  void PumpImages();
  void Dirty();

  HttpClient& http_;
  const Screen& screen_;
  std::filesystem::path dataRoot_;
  WebViewCallbacks callbacks_;
  std::string userAgent_;
  bool transparent_ = false;
  bool visible_ = false;
  int margins_[4] = {0, 0, 0, 0};

  std::vector<Entry> history_;
  int index_ = -1;
  std::string fragment_;  // to scroll to once the page is shown
  std::unique_ptr<HttpTransfer> transfer_;
  std::optional<std::string> fileBody_;  // a local page read, shown at the next update
  std::optional<std::string> fileError_;
  std::optional<std::string> clickedLink_;

  std::unique_ptr<litehtml::context> context_;
  std::unique_ptr<HtmlPainter> painter_;
  std::shared_ptr<litehtml::document> document_;
  std::map<std::string, Image> images_;
  bool imagesArrived_ = false;
  int laidOutWidth_ = -1;

  float scroll_ = 0;
  int pointer_ = -1;  // the pointer pressed on the page
  engine::Vec2 pressedAt_;
  float pressedScroll_ = 0;
  bool dragging_ = false;
  float padSpeed_ = 0;  // lines a frame, from the pad's stick
};

class HtmlWebViewMaker final : public WebViewMaker {
 public:
  HtmlWebViewMaker(HttpClient& http, const Screen& screen, std::filesystem::path dataRoot)
      : http_(http), screen_(screen), dataRoot_(std::move(dataRoot)) {}
  [[nodiscard]] std::unique_ptr<WebView> Make() override {
    return std::make_unique<HtmlWebView>(http_, screen_, dataRoot_);
  }

 private:
  HttpClient& http_;
  const Screen& screen_;
  std::filesystem::path dataRoot_;
};

}  // namespace tw::platform::desktop::webview
