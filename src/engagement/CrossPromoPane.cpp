/*
 * Runs the strip from a task that Start launches: it polls the manager frame by frame, builds a
 * placeholder item per enabled entry, waits for the logo, then attaches the looping component and
 * hands items their animations. Items don't receive pixels from the manager; they look their
 * frames up in the shared frame store by the entry's index. Placeholders have to exist before the
 * animations are loaded, because loading looks for an item already made. Alongside the task,
 * Update watches for failure and can hide the strip at any stage.
 */
#include "engagement/CrossPromoPane.h"

#include <algorithm>
#include <cmath>

#include "engagement/AnalyticsManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "frame/PlayerLinks.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
constexpr const char* kTag = "CrossPromo";
// Lets listObj return a reference even when no manager exists.
const std::vector<CrossPromoObject> kNoEntries;
}  // namespace

// --- one item

void AnimatedImage::setEmptyItem(int32_t width, int32_t height) {
  // An entry without a usable size gets a square item instead of a division by zero.
  _height = width > 0 && height > 0
                ? _width * static_cast<float>(height) / static_cast<float>(width)
                : _width;
  for (engine::Object* part : {_goShadow.get(), _goGif.get()})
    if (part) part->rect().sizeDelta = {_width, _height};
  // The item is taller than its picture by the label's room: a 480x240 entry at width 240 gets a
  // picture 120 high and an item 150 high.
  object().rect().sizeDelta = {_width, _height + kLabelRoom};
  if (engine::Text* label = _gifName.get()) label->object().SetActive(false);
}

// The frames drawn come from the store, while the passed animation only tells OnEnable that there
// is something to play. _sprites shares ownership, so the frames outlive their removal from the
// store. Running tasks are stopped first, otherwise two loops would set the same image.
void AnimatedImage::Play(std::vector<GifFrame> animation, const CrossPromoObject& entry) {
  Gif = std::move(animation);
  _data = entry;
  if (engine::Text* label = _gifName.get()) label->SetPlainText(entry.gifName);
  _sprites = SpriteFrames::Get().GetSpriteFrame(entry.index);
  StopAllTasks();
  isFirstFrame = false;
  StartTask(Animate(0));
}

// Playback begins again at frame 0; before Play has run, Gif is empty and nothing starts.
void AnimatedImage::OnEnable() {
  if (!Gif.empty()) StartTask(Animate(0));
}

engine::Task AnimatedImage::Animate(int n) {
  if (_sprites.empty()) co_return;
  for (;;) {
    // The flag turns true once a first frame is reached, so the name appears and the loading icon
    // goes once per Play.
    if (!isFirstFrame) {
      isFirstFrame = true;
      if (engine::Text* label = _gifName.get()) label->object().SetActive(true);
      if (engine::Object* loading = _iconLoading.get()) loading->SetActive(false);
    }
    const SpriteFrame& frame = *_sprites[static_cast<size_t>(n)];
    if (engine::Image* image = _image.get()) {
      image->SetSprite(frame.sprite);
      image->preserveAspect = true;
      image->SetColor({255, 255, 255, 255});
    }
    current_ = n;
    // A still picture needs no timer, so the task ends with it on show.
    if (_sprites.size() == 1) co_return;
    // A delay of 0.01 becomes 0.1, while 0.02 is kept as it is.
    float delay = frame.delay < kMinDelay ? kSlowDelay : frame.delay;
    co_await engine::Seconds(delay);
    n = (n + 1) % static_cast<int>(_sprites.size());
  }
}

void AnimatedImage::BtnOpenStore() {
  // _data is empty until Play, so a tap on a placeholder does nothing.
  if (!_data) return;
  if (auto* analytics = AnalyticsManager::instance())
    analytics->sendAppsFlyerAdClickEvent(_data->ad_id);
  OpenLinkForPlayer(_data->storeLink);
}

// --- looping scroll

void LoopingScroll::LateUpdate() {
  engine::ScrollRect* scrollRect = scroll.get();
  if (!scrollRect || !scrollRect->content) return;
  engine::Object& content = *scrollRect->content;
  engine::Object* viewport =
      scrollRect->viewport ? scrollRect->viewport.get() : &scrollRect->object();
  float unit = viewport->rect().unitScale > 0 ? viewport->rect().unitScale : 1;
  // Nothing is known of the view before its first layout.
  if (viewport->rect().world.w <= 0) return;
  // Dividing by the scale brings the view's width into the units of sizeDelta and
  // anchoredPosition, which it is compared with below.
  float viewWidth = viewport->rect().world.w / unit;
  std::vector<engine::Object*> items;
  float period = 0;
  for (const auto& child : content.children()) {
    if (!child->activeSelf()) continue;
    items.push_back(child.get());
    // The period is one full turn of the row, with a gap after the last item too: three items of
    // 240 with spacing 16 give 768.
    period += child->rect().sizeDelta.x + spacing;
  }
  // Items that fit the view need no loop.
  if (items.empty() || period <= viewWidth) return;
  float offset = content.rect().anchoredPosition.x;
  // Items move round only while the strip scrolls.
  if (offset == lastOffset_) return;
  lastOffset_ = offset;
  for (engine::Object* item : items) {
    auto& r = item->rect();
    // With period 768 and offset -260, an item at x 0 spans -260 to -20; that is beyond -16, so it
    // moves to x 768. An item shifts by at most one period per call.
    float left = offset + r.anchoredPosition.x;
    float right = left + r.sizeDelta.x;
    if (right < -spacing)
      r.anchoredPosition.x += period;
    else if (left > viewWidth + spacing)
      r.anchoredPosition.x -= period;
  }
}

// --- the strip

bool CrossPromoPane::isNotCompletedCrossPromo() const {
  // A missing manager counts as failure, so the strip hides instead of waiting forever.
  CrossPromoManager* manager = CrossPromoManager::instance();
  return !manager || manager->isNotCompletedCrossPromo();
}

const std::vector<CrossPromoObject>& CrossPromoPane::listObj() const {
  CrossPromoManager* manager = CrossPromoManager::instance();
  return manager ? manager->listObj() : kNoEntries;
}

void CrossPromoPane::Start() {
  StartTask(GetCrossPromoList());
  // Being offline hides the strip only if no completed cache is recorded.
  if ((!NetworkManager::IsConnect() && !CrossPromoManager::completedCreateGif()) ||
      isNotCompletedCrossPromo())
    HideStrip();
}

void CrossPromoPane::Update() {
  // A failure that comes after the start hides the strip too.
  if (isNotCompletedCrossPromo()) HideStrip();
}

void CrossPromoPane::HideStrip() {
  // Several callers, Update among them, may ask repeatedly; only the first call has an effect.
  if (std::exchange(hidden_, true)) return;
  platform::Log(platform::LogLevel::Info, kTag, "Hide bar Cross Promo");
  object().SetActive(false);
  if (engine::Object* logo = _mainMenuZarnRT.get()) {
    // The upper-right offset to (0, 0): the logo area takes the strip's room.
    auto& r = logo->rect();
    // The lower-left offset stays put while the size changes. With x 10, width -40 and pivot 0.5
    // it is 30; the new width is -30 and the new x 15, which puts the right offset at 0.
    engine::Vec2 offsetMin{r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x,
                           r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
    r.sizeDelta = {-offsetMin.x, -offsetMin.y};
    r.anchoredPosition = {offsetMin.x + r.sizeDelta.x * r.pivot.x,
                          offsetMin.y + r.sizeDelta.y * r.pivot.y};
  }
}

engine::Task CrossPromoPane::GetCrossPromoList() {
  for (;;) {
    CrossPromoManager* manager = CrossPromoManager::instance();
    if (manager && manager->isCompleteDownloadGif()) break;
    if (isNotCompletedCrossPromo()) {
      HideStrip();
      co_return;
    }
    co_await engine::NextFrame();
  }
  platform::Log(platform::LogLevel::Debug, kTag, "Start GetCrossPromoList...");
  // Items are sized to the strip, which has its size once laid out (a frame after a load).
  for (int frames = 0; frames < 3; ++frames) {
    engine::ScrollRect* scroll = _scrollrect.get();
    if (!scroll) break;
    const auto& view = (scroll->viewport ? *scroll->viewport : scroll->object()).rect();
    if (view.world.h > 0) break;
    // After three waits the items are made anyway; with a height of 0, CreateEmptyItem finds no
    // room to fit and keeps the item's own width.
    co_await engine::NextFrame();
  }
  // A copy, because the loops below are separated by waits during which the manager's list could
  // change.
  std::vector<CrossPromoObject> entries = listObj();
  for (const CrossPromoObject& entry : entries)
    if (entry.enabled) CreateEmptyItem(entry);
  while (!GameConfigs::isLoadedLogo) co_await engine::NextFrame();
  AddInfiniteScroll();
  platform::Log(platform::LogLevel::Debug, kTag, "Effect LOGO completed");
  for (const CrossPromoObject& entry : entries) LoadGif(entry);
}

void CrossPromoPane::CreateEmptyItem(const CrossPromoObject& entry) {
  if (!itemTemplate || !_contents) return;
  AnimatedImage& item = itemTemplate(*_contents);
  // An item keeps within the strip's height, name included.
  if (engine::ScrollRect* scroll = _scrollrect.get();
      scroll && entry.width > 0 && entry.height > 0) {
    const auto& view = (scroll->viewport ? *scroll->viewport : scroll->object()).rect();
    // A view 150 units high leaves 120 for the picture, so a square entry is narrowed from 240 to
    // 120.
    float room = view.unitScale > 0 ? view.world.h / view.unitScale - AnimatedImage::kLabelRoom : 0;
    if (room > 0)
      item._width = std::min(
          item._width, room * static_cast<float>(entry.width) / static_cast<float>(entry.height));
  }
  // This must follow the narrowing, since the height derives from _width, and precede the placing,
  // which reads the resulting size.
  item.setEmptyItem(entry.width, entry.height);
  // Items side by side from the left, each at the end of the row.
  float x = 0;
  // The gap has to equal the one LateUpdate adds to its period, or items that wrap round would sit
  // unevenly. After one item of 240, the next starts at 256.
  for (const auto& previous : _listAnimatedImage)
    if (previous) x += previous->object().rect().sizeDelta.x + LoopingScroll{}.spacing;
  auto& r = item.object().rect();
  r.anchorMin = r.anchorMax = {0, 0.5f};
  // With anchor and pivot on the left edge, anchoredPosition.x is the item's left side, as
  // LateUpdate assumes.
  r.pivot = {0, 0.5f};
  r.anchoredPosition = {x, 0};
  _contents->rect().sizeDelta.x = x + r.sizeDelta.x;
  _listAnimatedImage.emplace_back(&item);
}

void CrossPromoPane::AddInfiniteScroll() {
  engine::ScrollRect* scroll = _scrollrect.get();
  if (!scroll || scroll->object().Get<LoopingScroll>()) return;
  // The content must be free to move past its own ends for the loop to go on.
  scroll->movementType = engine::ScrollRect::Movement::Unrestricted;
  scroll->object().Add<LoopingScroll>().scroll = scroll;
}

void CrossPromoPane::LoadGif(const CrossPromoObject& entry) {
  std::vector<GifFrame> animation = SpriteFrames::Get().GetGifFrame(entry.index);
  auto slot = static_cast<size_t>(entry.index);
  if (entry.index < 0 || slot >= _listAnimatedImage.size()) return;
  AnimatedImage* item = _listAnimatedImage[slot].get();
  if (!item) return;
  item->Play(std::move(animation), entry);
  ++completeCreatedGifCount;
  if (completeCreatedGifCount == static_cast<int32_t>(listObj().size())) OnCompletedCreatedGif();
}

void CrossPromoPane::OnCompletedCreatedGif() {
  isLoadedCrossPromo_ = true;
  if (auto* analytics = AnalyticsManager::instance()) {
    using A = AnalyticsManager;
    analytics->sendAppsFlyerAdViewEvent("successful_view", "launch_game", "", A::EAdType::banner,
                                        A::AdLocation::mainMenu);
    analytics->sendAppsFlyerContentViewEndEvent(A::EAdType::banner, A::AdLocation::mainMenu);
  }
  // Frames are shared with the store, so nothing made while decoding is left to free here.
  if (isNotCompletedCrossPromo()) HideStrip();
}

}  // namespace tw
