// WebviewManager: showing and closing the web view, its top bar, and the "Legals" download.
#include "engagement/WebviewManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "engine/input/InputModule.h"
#include "frame/AudioController.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "platform/AtomicFile.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

constexpr const char* kTag = "WebviewManager";
// Packaged pages are copied here, inside the data folder, before the web view opens them.
constexpr const char* kPagesFolder = "Pages";

void Warn(const std::string& text) { platform::Log(platform::LogLevel::Warning, kTag, text); }

bool StartsWithHttp(const std::string& link) {
  auto lower = link.substr(0, 8);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string BlanksEncoded(std::string url) {
  for (size_t at = 0; (at = url.find(' ', at)) != std::string::npos; at += 3)
    url.replace(at, 1, "%20");
  return url;
}

// "file://" and the path, each part percent-encoded, so that no byte of the folder's name can
// be read as part of the address.
std::string FileAddress(const std::filesystem::path& file) {
  std::string url = "file://";
  for (const auto& part : file.relative_path()) url += "/" + platform::PercentEncode(part.string());
  return url;
}

// A packaged page given by its resource path: an .html file that stays inside the packaged folder.
platform::Status CheckPackagedPage(const std::string& path) {
  if (auto checked = platform::CheckResourcePath(path); !checked) return checked;
  if (!path.ends_with(".html") && !path.ends_with(".htm"))
    return platform::Fail("a packaged page must be an .html file, not " + path);
  return {};
}

}  // namespace

void WebviewManager::Start() { Init(); }

void WebviewManager::OnDestroy() {
  bar_.Hide();
  mWebViewObject.reset();
  if (mIsShow) SetRaycaster(true);
  mIsShow = false;
}

void WebviewManager::SetRaycaster(bool enabled) {
  if (auto* raycaster = mGraphicRaycaster.get()) raycaster->SetEnabled(enabled);
}

void WebviewManager::Init() {
  if (!mGraphicRaycaster && engine::Runtime::Exists())
    mGraphicRaycaster = engine::Runtime::Get().scenes().FindObjectOfType<engine::InputModule>();
  if (!_topBarNormalTexture) _topBarNormalTexture = engine::Texture::Solid({28, 32, 54, 255});
  if (!_topBarFocusedTexture) _topBarFocusedTexture = engine::Texture::Solid({70, 80, 130, 255});
  mStyleTransparent = engine::GuiStyle{};
  engine::GuiStyle bar;
  bar.normal = _topBarNormalTexture;
  bar.pressed = _topBarFocusedTexture;
  bar.textColor = _topBarFontColor;
  bar.fontSize = glyphSize_ > 0 ? glyphSize_ : 16;
  bar.centred = true;
  mStyleTopBar = bar;
  bar_.onGUI = engine::Bind(this, &WebviewManager::OnGUI);
  if (mWebViewObject) return;
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->webViews) {
    Warn("this device has no web view");
    return;
  }
  mWebViewObject = device->webViews->Make();
  platform::WebViewCallbacks callbacks;
  callbacks.onMessage = engine::BindFn<void(const std::string&)>(
      this, [this](const std::string& message) { OnPageEvent("message", message); });
  callbacks.onError = engine::BindFn<void(const std::string&)>(
      this, [this](const std::string& error) { OnPageEvent("load error", error); });
  callbacks.onLoaded = engine::BindFn<void(const std::string&)>(
      this, [this](const std::string& url) { OnPageEvent("loaded", url); });
  // The back key on the first page closes the view, as its "X" does; the dialogs under the view
  // never see that key.
  callbacks.onBackFromFirstPage =
      engine::BindFn<void()>(this, [this] { StartTask(CloseAfterThisFrame()); });
  mWebViewObject->Init(false, "", std::move(callbacks));
}

engine::Task WebviewManager::CloseAfterThisFrame() {
  // Not from inside the view's own key handling: closing destroys the view.
  co_await engine::NextFrame();
  if (mIsShow) CloseWebView();
}

void WebviewManager::OnPageEvent(const std::string& what, const std::string& detail) {
  platform::Log(platform::LogLevel::Info, kTag, what + ": " + detail);
  if (mIsShow && mWebViewObject) mWebViewObject->SetVisibility(true);
}

void WebviewManager::Show(const std::string& url, std::function<void()> onClose) {
  Init();
  mActionClose = std::move(onClose);
  auto* device = Utility::MyDevice::Get();
  const int W = device && device->screen ? device->screen->Width() : 1136;
  const int H = device && device->screen ? device->screen->Height() : 640;
  const int h = static_cast<int>(H * 0.09);
  const int c = static_cast<int>(h * 1.25);
  const float fh = static_cast<float>(h), fc = static_cast<float>(c);
  mRectWebview = {0, 0, static_cast<float>(W), static_cast<float>(H)};
  mRectTopBar = {0, 0, static_cast<float>(W), fh};
  mRectClose = {static_cast<float>(W - c), 0, fc, fh};
  mRectForward = {static_cast<float>(W - 2 * c), 0, fc, fh};
  mRectBack = {static_cast<float>(W - 3 * c), 0, fc, fh};
  glyphSize_ = h / 3 + 13;
  if (mStyleTopBar) mStyleTopBar->fontSize = glyphSize_;
  if (mWebViewObject) mWebViewObject->SetMargins(0, h, 0, 0);
  LoadPage(url);
}

void WebviewManager::LoadPage(const std::string& url) {
  mIsShow = true;
  SetRaycaster(false);
  bar_.Show();
  if (!mWebViewObject) return;
  if (StartsWithHttp(url)) {
    mWebViewObject->LoadURL(BlanksEncoded(url));
    mWebViewObject->SetVisibility(true);
    return;
  }
  // A page packaged with the app, copied into the data folder so that the view may open it.
  // Whatever fails, the view is shown, empty, and "X" closes it.
  mWebViewObject->SetVisibility(true);
  auto* device = Utility::MyDevice::Get();
  if (auto checked = CheckPackagedPage(url); !checked) return Warn(checked.error());
  if (!device || !device->resources || !device->dataFolder) return Warn("no packaged files");
  auto bytes = device->resources->Read(url);
  if (!bytes) return Warn("the packaged page " + url + " cannot be read: " + bytes.error());
  const std::filesystem::path dst = device->dataFolder->Root() / kPagesFolder / url;
  std::error_code ec;
  std::filesystem::create_directories(dst.parent_path(), ec);
  if (ec) return Warn("the folder for " + dst.string() + " cannot be made: " + ec.message());
  if (auto written = platform::WriteFileAtomic(dst, *bytes); !written) return Warn(written.error());
  mWebViewObject->LoadURL(FileAddress(dst));
}

void WebviewManager::OnGUI(engine::ImmediateGui& gui) {
  if (!mIsShow || !mStyleTopBar) return;
  gui.Label(mRectTopBar, "", *mStyleTopBar);
  platform::WebView* view = mWebViewObject.get();
  if (gui.Button(mRectBack, "<", *mStyleTopBar, view && view->CanGoBack()) && view) view->GoBack();
  if (gui.Button(mRectForward, ">", *mStyleTopBar, view && view->CanGoForward()) && view)
    view->GoForward();
  if (gui.Button(mRectClose, "X", *mStyleTopBar, true)) return CloseWebView();
  // Taps on the bar that hit no button go nowhere.
  (void)gui.Button(mRectTopBar, "", *mStyleTransparent, true);
}

void WebviewManager::CloseWebView() {
  if (auto* gm = GameManager::instance(); gm && gm->SOUND_ENABLE())
    if (auto* audio = AudioController::instance()) audio->PlaySfx(SFX_ID::CLOSE);
  if (auto action = std::exchange(mActionClose, nullptr)) action();
  if (mWebViewObject) mWebViewObject->SetVisibility(false);
  mWebViewObject.reset();
  SetRaycaster(true);
  mIsShow = false;
  bar_.Hide();
  Init();
}

void WebviewManager::LoadLink(std::function<void()> onDone, std::function<void()> onError) {
  StartTask(DownloadLegals(std::move(onDone), std::move(onError)));
}

engine::Task WebviewManager::DownloadLegals(std::function<void()> onDone,
                                            std::function<void()> onError) {
  while (!NetworkManager::IsConnect()) co_await engine::NextFrame();
  const std::string url = GetURL("Legals", DictURL(), "");
  auto* device = Utility::MyDevice::Get();
  if (!StartsWithHttp(url) || !device || !device->http) {
    Warn("[WebviewManager] LoadLinkIE error: no usable Legals link");
    if (onError) onError();
    co_return;
  }
  platform::HttpRequest request;
  request.url = url;
  request.maxResponseBytes = uint64_t{1} << 20;
  auto transfer = device->http->Start(std::move(request));
  while (!transfer->IsDone()) co_await engine::NextFrame();
  const platform::HttpResponse& response = transfer->response();
  if (!response.ok()) {
    Warn("[WebviewManager] LoadLinkIE error: " + response.error);
    if (onError) onError();
    co_return;
  }
  auto document = Utility::ParseJson(response.body);
  if (!document || !document->is_object()) {
    Warn("[WebviewManager] LoadLinkIE error: the Legals document is not a JSON object");
    if (onError) onError();
    co_return;
  }
  // Only web addresses are taken: anything else would open a file of the device.
  auto take = [&](const char* key, std::string& link) {
    auto it = document->find(key);
    if (it == document->end()) return;
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    if (StartsWithHttp(text))
      link = text;
    else
      Warn(std::string("the Legals document's ") + key + " is no web address; it is ignored");
  };
  take("PP", mLinkPrivacyPolicy);
  take("TOU", mLinkTermsOfService);
  if (onDone) onDone();
}

}  // namespace tw
