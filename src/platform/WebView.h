// The device's in-app browser: one page at a time inside the app's window, with its own history.
// It shows pages over https from the network and pages that the app wrote into its data folder
// (file addresses); it runs no scripts. A page that a remote page links to or embeds is taken
// from the network only, never from the device's files. Main thread only; the callbacks come on
// the main thread, from the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tw::platform {

struct WebViewCallbacks {
  // A message that a page script posted. Nothing calls it while pages run no scripts.
  std::function<void(const std::string& message)> onMessage;
  // A page that could not be shown: the address and why.
  std::function<void(const std::string& error)> onError;
  // A page that is now shown, by its address.
  std::function<void(const std::string& url)> onLoaded;
  // The back key on the first page, where the view has no page to go back to: the app's to
  // answer (it closes the view). Without it the key goes on to the app's other handlers.
  std::function<void()> onBackFromFirstPage;
};

class WebView {
 public:
  virtual ~WebView() = default;

  // Prepares the hidden view. `userAgent` empty: the platform's own.
  virtual void Init(bool transparent, const std::string& userAgent, WebViewCallbacks callbacks) = 0;
  // Starts loading `url` as a new history entry: https, or file for a page in the data folder.
  virtual void LoadURL(const std::string& url) = 0;
  // The view covers the screen less these margins, in pixels.
  virtual void SetMargins(int left, int top, int right, int bottom) = 0;
  virtual void SetVisibility(bool visible) = 0;
  [[nodiscard]] virtual bool GetVisibility() const = 0;

  [[nodiscard]] virtual bool CanGoBack() const = 0;
  [[nodiscard]] virtual bool CanGoForward() const = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;

  // The address of the page shown or being loaded; empty before the first load.
  [[nodiscard]] virtual std::string Url() const = 0;
};

// Makes the views; a manager makes a fresh one for each time it shows a page.
class WebViewMaker {
 public:
  virtual ~WebViewMaker() = default;
  [[nodiscard]] virtual std::unique_ptr<WebView> Make() = 0;
};

}  // namespace tw::platform
