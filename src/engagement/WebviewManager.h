// The app's one in-app browser and its address book. It shows a page in the platform web view
// under a thin top bar of its own (back, forward, close), hands out every outside link the app
// opens or downloads (from the packaged per-language link table "Configs/URL" or from fixed links
// of the build), and downloads the per-language "Legals" document that names the current privacy
// policy and terms of use. Main thread only; the web view's callbacks come on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engagement/WebLinks.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/ui/ImmediateGui.h"
#include "frame/CindralSingleton.h"
#include "platform/WebView.h"

namespace tw {

namespace engine {
class InputModule;
class Texture;
}  // namespace engine

class WebviewManager : public CindralSingleton<WebviewManager> {
 public:
  using URLTable = std::unordered_map<std::string, std::vector<std::string>>;

  // Set in the scene.
  std::shared_ptr<engine::Texture> _topBarNormalTexture;
  std::shared_ptr<engine::Texture> _topBarFocusedTexture;
  std::string _topBarFont;  // not used
  engine::Color _topBarFontColor = engine::Color::White();

  // Where the fixed and default links lead; the app sets it before the first link is asked for.
  static void Configure(WebLinks links);

  // The link table, read once; none when the resource is missing.
  [[nodiscard]] const URLTable* DictURL();
  // The table's column for the device's language and country.
  [[nodiscard]] int LanguageIndex();
  // The key's variant at LanguageIndex; `defaultValue` when the table, key or column is missing.
  [[nodiscard]] std::string GetURL(const std::string& key, const URLTable* table,
                                   const std::string& defaultValue);

  [[nodiscard]] std::string LinkLegalFeedIndex();
  [[nodiscard]] std::string LinkCountryRegulationIndex();
  [[nodiscard]] std::string LinkCheckNews();
  [[nodiscard]] std::string LinkNews();
  [[nodiscard]] std::string LinkTermsOfService();
  [[nodiscard]] std::string LinkPrivacyPolicy();
  [[nodiscard]] std::string LinkContact();
  [[nodiscard]] std::string LinkFAQ();
  [[nodiscard]] std::string LinkZarnShop();

  // Opens the web view on `url`: an http(s) address, or the path of a page packaged with the app.
  void Show(const std::string& url, std::function<void()> onClose = nullptr);
  void CloseWebView();
  // Downloads "Legals"; exactly one of the callbacks runs once the download ends.
  void LoadLink(std::function<void()> onDone, std::function<void()> onError);
  // Prepares the bar's styles and a hidden web view; does nothing more when called again.
  void Init();

  // --- what the screen shows, for tests
  [[nodiscard]] bool isShown() const { return mIsShow; }
  [[nodiscard]] platform::WebView* webView() const { return mWebViewObject.get(); }
  [[nodiscard]] engine::Rect rectTopBar() const { return mRectTopBar; }
  [[nodiscard]] engine::Rect rectBack() const { return mRectBack; }
  [[nodiscard]] engine::Rect rectForward() const { return mRectForward; }
  [[nodiscard]] engine::Rect rectClose() const { return mRectClose; }
  [[nodiscard]] int glyphSize() const { return glyphSize_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadPage(const std::string& url);
  engine::Task DownloadLegals(std::function<void()> onDone, std::function<void()> onError);
  engine::Task CloseAfterThisFrame();
  void OnGUI(engine::ImmediateGui& gui);
  void OnPageEvent(const std::string& what, const std::string& detail);
  void SetRaycaster(bool enabled);

  std::unique_ptr<platform::WebView> mWebViewObject;
  engine::Ref<engine::InputModule> mGraphicRaycaster;
  std::optional<engine::GuiStyle> mStyleTransparent, mStyleTopBar;
  engine::Rect mRectWebview, mRectTopBar, mRectBack, mRectForward, mRectClose;
  engine::Rect mRectLoading;  // not used
  std::string mSLoading;      // not used
  std::function<void()> mActionClose;
  int mLastLanguageIndex = -1;
  bool mIsShow = false;
  std::optional<URLTable> mDictURL;
  bool mDictRead = false;
  std::string mLinkTermsOfService;
  std::string mLinkPrivacyPolicy;

  engine::ImmediateGui bar_;
  int glyphSize_ = 0;
  [[nodiscard]] static const WebLinks& Links();
  static inline WebLinks links_;
  static inline bool configured_ = false;
};

}  // namespace tw
