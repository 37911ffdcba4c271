/*
 * Fetches a JSON router that lists promo entries, downloads the GIF of each enabled one, puts its
 * frames into SpriteFrames and caches them as PNG files for later starts. Run chooses the path:
 * online it goes through the router, offline it replays a complete cache, and otherwise it waits
 * for a connection. Entries load in parallel tasks that yield between frames, while worker threads
 * encode and write the PNG files. Successful entries meet in EntryCompleted, which marks the cache
 * complete. That mark can be relied on because of the write order: frames, the entry's delay file,
 * the router, then the settings.
 */
#include "engagement/CrossPromoManager.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engagement/ZylPromoDataParser.h"
#include "engine/draw/Texture.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"
#include "utility/ParseJson.h"

namespace tw {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kTag = "CrossPromo";
constexpr const char* kDelayFile = "CrossPromo_delay.txt";
constexpr const char* kRouterFile = "RouterMeta.json";

platform::Device* Device() { return Utility::MyDevice::Get(); }

void Debug(const std::string& text) { platform::Log(platform::LogLevel::Debug, kTag, text); }

// The general decimal form of a 32-bit float, at most 7 significant digits, with a point
// whatever the locale.
std::string FormatDelay(float delay) {
  char buffer[32];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, delay, std::chars_format::general, 7);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

// The whole piece has to be a number: "0.1" is accepted, "0.1x" and an empty piece are not.
// Writing the test as !(value >= 0) refuses NaN along with negative values.
std::optional<float> ParseDelay(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0))
    return std::nullopt;
  return value;
}

// Folders are numbered by the entry's position among the accepted ones, not by its `ad_id`, so the
// same folder can belong to another ad once the router changes.
fs::path EntryFolder(int32_t i) { return CrossPromoManager::CacheFolder() / std::to_string(i); }

// Frame 0 of entry 2 is "2/CrossPromo_0.png" below the root. The writer jobs and LoadGif both take
// their paths from here, so the two stay in step.
fs::path FramePath(const fs::path& root, int32_t i, int32_t n) {
  return root / std::to_string(i) / ("CrossPromo_" + std::to_string(n) + ".png");
}

std::shared_ptr<engine::Texture> MakeTexture(const platform::Picture& picture, int32_t i,
                                             int32_t n) {
  auto texture =
      engine::Texture::FromRgba(picture.width, picture.height, picture.rgba,
                                "crosspromo-" + std::to_string(i) + "-" + std::to_string(n));
  if (texture) texture->SetFilter(engine::TextureFilter::Nearest);
  return texture;
}

}  // namespace

// --- frame store

SpriteFrames& SpriteFrames::Get() {
  // Created on first use and not deleted, so the reference stays valid while other objects are
  // being destroyed at exit.
  static auto* store = new SpriteFrames;
  return *store;
}

void SpriteFrames::AddSprite(std::shared_ptr<SpriteFrame> frame) {
  // Duplicates are recognised by pointer: two separate objects with the same frame and entry
  // numbers would both be kept.
  if (!frame || std::find(sprites.begin(), sprites.end(), frame) != sprites.end()) return;
  sprites.push_back(std::move(frame));
}

std::vector<std::shared_ptr<SpriteFrame>> SpriteFrames::GetSpriteFrame(int32_t index) const {
  std::vector<std::shared_ptr<SpriteFrame>> out;
  for (const auto& frame : sprites)
    if (frame->indexCrossPromo == index) out.push_back(frame);
  return out;
}

// Entries load side by side, so their frames lie interleaved in `sprites`. Each entry adds its own
// in order, so filtering by entry gives the playing order.
std::vector<GifFrame> SpriteFrames::GetGifFrame(int32_t index) const {
  std::vector<GifFrame> out;
  for (const auto& frame : sprites)
    if (frame->indexCrossPromo == index) out.push_back({frame->texture, frame->delay});
  return out;
}

// The pointer is borrowed from the store and does not keep the frame alive; RemoveEntry may end
// it.
SpriteFrame* SpriteFrames::GetSprite(int32_t indexFrame, int32_t index) const {
  for (const auto& frame : sprites)
    if (frame->indexFrame == indexFrame && frame->indexCrossPromo == index) return frame.get();
  return nullptr;
}

// Clears what a broken load has already added, so that a following download does not append its
// frames to the old ones.
void SpriteFrames::RemoveEntry(int32_t index) {
  std::erase_if(sprites, [index](const auto& frame) { return frame->indexCrossPromo == index; });
}

// --- frame writers

SaveFileFrameJob::SaveFileFrameJob(const fs::path& root, int32_t entry, int32_t frame,
                                   platform::Picture picture)
    : index(entry),
      indexFrame(frame),
      framebyte(std::move(picture)),
      path(FramePath(root, entry, frame)) {}

// Runs on a writer thread, without the queue's lock. A failed encoding and a failed write both
// come back as false.
bool SaveFileFrameJob::Save(const platform::ImageCodec& codec) const {
  auto png = codec.EncodePng(framebyte);
  if (!png) return false;
  return static_cast<bool>(platform::WriteFileAtomic(path, std::span<const uint8_t>(*png)));
}

FrameWriters::~FrameWriters() {
  {
    // The flag is set under the lock, so a worker between checking its condition and falling
    // asleep cannot miss the wake-up. Joining happens after the lock is released, because workers
    // need it to finish; a file being written is completed first.
    std::lock_guard guard(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void FrameWriters::Add(SaveFileFrameJob job) {
  {
    std::lock_guard guard(lock_);
    auto entry = static_cast<size_t>(std::max(job.index, 0));
    // Grows the counters to reach this entry: entry 3 needs four slots.
    if (pending_.size() <= entry) {
      pending_.resize(entry + 1, 0);
      failed_.resize(entry + 1, false);
    }
    // Counted under the same lock as the queueing, so Pending cannot report zero while a frame
    // still waits.
    ++pending_[entry];
    jobs_.push_back(std::move(job));
    // Threads are started one per added job until there are kThreads of them. A new one waits for
    // the lock until this block ends.
    if (threads_.size() < kThreads) threads_.emplace_back([this] { Run(); });
  }
  wake_.notify_one();
}

// Counts frames that are queued or being written; an entry that has had no jobs gives 0.
int FrameWriters::Pending(int32_t entry) {
  std::lock_guard guard(lock_);
  auto e = static_cast<size_t>(entry);
  return e < pending_.size() ? pending_[e] : 0;
}

// Reading the mark also clears it, so another download of the same entry starts without it. Ask
// after Pending has reached 0, or a later failure is missed.
bool FrameWriters::TakeFailed(int32_t entry) {
  std::lock_guard guard(lock_);
  auto e = static_cast<size_t>(entry);
  if (e >= failed_.size()) return false;
  bool failed = failed_[e];
  failed_[e] = false;
  return failed;
}

void FrameWriters::Run() {
  for (;;) {
    std::unique_lock guard(lock_);
    wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
    // Frames still queued at exit are dropped: their entry never got its delay file.
    if (stop_) return;
    SaveFileFrameJob job = std::move(jobs_.front());
    jobs_.pop_front();
    // The lock is open during encoding and writing, so Add and Pending do not wait for the disk.
    guard.unlock();
    bool saved = job.Save(codec_);
    guard.lock();
    auto e = static_cast<size_t>(job.index);
    // The count and the failure mark change under one lock, so whoever sees 0 pending also sees
    // that the last frame failed.
    --pending_[e];
    if (!saved) failed_[e] = true;
  }
}

// --- manager

CrossPromoManager::CrossPromoManager() = default;
CrossPromoManager::~CrossPromoManager() = default;

std::string CrossPromoManager::cacheVersion() {
  return Utility::MySettings::GetString(kVersionKey, "");
}

bool CrossPromoManager::completedCreateGif() {
  return Utility::MySettings::GetInt(kCompletedKey, 0) == 1;
}

// A cache belongs to the system language recorded when its download finished; after a language
// change it is fetched anew.
bool CrossPromoManager::needRedownload() {
  return Utility::MySettings::GetString(kLanguageKey, "") != SystemLanguageName();
}

// The result is stored and compared by needRedownload, so changing a name in the table makes the
// caches of that language count as outdated. A code missing from the table is returned as it is,
// and without a locale service "en" gives "English".
std::string CrossPromoManager::SystemLanguageName() {
  auto* device = Device();
  std::string code = device && device->locale ? device->locale->Language() : "en";
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"}, {"fr", "French"},     {"it", "Italian"}, {"de", "German"},
      {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
      {"ko", "Korean"},  {"zh", "Chinese"},    {"nl", "Dutch"},   {"pl", "Polish"},
      {"tr", "Turkish"}, {"ar", "Arabic"},     {"sv", "Swedish"}, {"vi", "Vietnamese"}};
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  return code;
}

fs::path CrossPromoManager::CacheFolder() {
  auto* device = Device();
  if (!device || !device->dataFolder) return {};
  return device->dataFolder->Root() / "CrossPromo";
}

// Created on first use, and null as long as there is no image codec; DownloadGif gives up in that
// case.
FrameWriters* CrossPromoManager::Writers() {
  auto* device = Device();
  if (!writers_ && device && device->images)
    writers_ = std::make_unique<FrameWriters>(*device->images);
  return writers_.get();
}

void CrossPromoManager::Start() {
  // A second instance would download into the same folders and add the same frames again.
  if (isDuplicate()) return;
  StartTask(Run());
}

// Destroying the writers joins their threads, so this waits for files being written, while queued
// frames are dropped.
void CrossPromoManager::OnDestroy() { writers_.reset(); }

// Reports and marks a failure but stops nothing; the caller has to return by itself. A failed
// entry does not reach EntryCompleted, so one failure keeps the cache from being marked complete.
void CrossPromoManager::Fail(const std::string& why) {
  isNotCompletedCrossPromo_ = true;
  Debug("[CrossPromoManager] " + why);
}

engine::Task CrossPromoManager::Run() {
  // An offline start does not wait for the legal check, which only runs online.
  while (!GameConfigs::isUpdateCountryIndexCompleted && NetworkManager::IsConnect())
    co_await engine::NextFrame();
  if (NetworkManager::IsConnect()) {
    SpriteFrames::Get().Init();
    engine::Task download = DownloadRouterMeta();
    // Offline, a partial cache or one in another language is not replayed; that case waits for a
    // connection and downloads.
    co_await download;
  } else if (completedCreateGif() && !needRedownload()) {
    SpriteFrames::Get().Init();
    engine::Task replay = LoadGifFromCache();
    co_await replay;
  } else {
    engine::Task wait = WaitNetworkConnect();
    co_await wait;
  }
}

engine::Task CrossPromoManager::WaitNetworkConnect() {
  while (!NetworkManager::IsConnect()) co_await engine::NextFrame();
  SpriteFrames::Get().Init();
  engine::Task download = DownloadRouterMeta();
  co_await download;
}

// The router object under `name` holds only a list of ids in "ads"; the entries themselves are
// top-level objects of the document under those ids. Returns nullopt when the router or its list
// is missing, and an empty list when no entry was accepted; the callers treat both as a failure.
std::optional<std::vector<CrossPromoObject>> CrossPromoManager::ReadRouter(const Json& document,
                                                                           std::string* version) {
  const std::string& name = GameConfigs::xpromo_router;
  if (name.empty() || !document.contains(name)) return std::nullopt;
  const Json* router = ZylPromoDataParser::GetPropertyAsDic(document, name);
  if (!router || router->empty()) return std::nullopt;
  const Json* ads = ZylPromoDataParser::GetPropertyAsObjList(*router, "ads");
  if (!ads) return std::nullopt;
  if (version) *version = ZylPromoDataParser::GetPropertyAsString(*router, "version").value_or("");
  std::vector<CrossPromoObject> list;
  for (const Json& element : *ads) {
    // An id that is not a string is looked up by its JSON text, so the number 12 finds the object
    // "12".
    std::string id = element.is_string() ? element.get<std::string>() : element.dump();
    const Json* entry = ZylPromoDataParser::GetPropertyAsDic(document, id);
    if (!entry) {
      Debug("entry " + id + " has no object; skipped");
      continue;
    }
    PromoInt enabled = ZylPromoDataParser::GetPropertyAsBool(*entry, "enabled", false);
    PromoInt width = ZylPromoDataParser::GetPropertyAsInt(*entry, "width", 0);
    PromoInt height = ZylPromoDataParser::GetPropertyAsInt(*entry, "height", 0);
    // A value that cannot be read drops this entry and leaves the others in place.
    if (!enabled.readable || !width.readable || !height.readable) {
      Debug("entry " + id + " cannot be read; skipped");
      continue;
    }
    if (!enabled.value) continue;
    CrossPromoObject object;
    object.ad_id = id;
    // Counts accepted entries only: of three ids with the middle one disabled, the others get 0
    // and 1. The index therefore equals the position in `listObj_`, which also names the cache
    // folder.
    object.index = static_cast<int32_t>(list.size());
    object.storeLink = ZylPromoDataParser::GetPropertyAsString(*entry, "storelink").value_or("");
    object.url = ZylPromoDataParser::GetPropertyAsString(*entry, "url").value_or("");
    object.enabled = true;
    object.width = width.value;
    object.height = height.value;
    object.gifName = ZylPromoDataParser::GetPropertyAsString(*entry, "name").value_or("");
    list.push_back(std::move(object));
  }
  return list;
}

engine::Task CrossPromoManager::DownloadRouterMeta() {
  // Cleared before anything else, so a run that fails or is cut short leaves a cache that an
  // offline start will not replay.
  Utility::MySettings::SetInt(kCompletedKey, 0);
  isCompleteDownloadGif_ = false;
  std::string text;
  auto* device = Device();
  // With "://" the setting is a web address, otherwise the path of a local file.
  if (urlRouterMeta.find("://") != std::string::npos) {
    if (!device || !device->http) {
      Fail("no HTTP client");
      co_return;
    }
    platform::HttpRequest request;
    request.url = urlRouterMeta;
    request.maxResponseBytes = kMaxRouterBytes;
    auto transfer = device->http->Start(std::move(request));
    while (!transfer->IsDone()) co_await engine::NextFrame();
    if (!transfer->response().ok()) {
      Fail("router request failed: " + transfer->response().error);
      co_return;
    }
    text = transfer->response().body;
  } else {
    auto bytes = platform::ReadWholeFile(urlRouterMeta, kMaxRouterBytes);
    if (!bytes) {
      Fail("router file unreadable: " + bytes.error());
      co_return;
    }
    text.assign(bytes->begin(), bytes->end());
  }
  auto document = Utility::ParseJson(text);
  if (!document || !document->is_object()) {
    Fail("CrossPromo | [CrossPromoManager] - Format file Router ERROR!!!");
    co_return;
  }
  std::string version;
  auto list = ReadRouter(*document, &version);
  if (!list || list->empty()) {
    Fail("the router has no usable entry");
    co_return;
  }
  listObj_ = std::move(*list);
  std::error_code error;
  // With an error code the call does not throw; a folder that could not be made shows up later as
  // failed writes.
  fs::create_directories(CacheFolder(), error);
  if (version != cacheVersion() || needRedownload()) {
    // The new router is held back until all entries are done, so the cached router does not name
    // frames that are not there yet.
    pendingRouterText_ = text;
    pendingVersion_ = version;
    for (size_t i = 0; i < listObj_.size(); ++i)
      StartTask(DownloadGif(listObj_[i], static_cast<int32_t>(i)));
    co_return;
  }
  for (size_t i = 0; i < listObj_.size(); ++i) {
    auto n = static_cast<int32_t>(i);
    // With version and language unchanged, just the entries lacking a delay file are downloaded:
    // if folder 1 of 0 to 2 has none, 0 and 2 come from the disk.
    if (fs::exists(EntryFolder(n) / kDelayFile, error)) {
      StartTask(LoadGif(listObj_[i], n, true));
    } else {
      Debug("Not found file CrossPromo_delay. Must download again!");
      StartTask(DownloadGif(listObj_[i], n));
    }
  }
}

// `entry` is taken by value because the coroutine goes on after the caller's expression has ended,
// and must not depend on `listObj_` staying put.
engine::Task CrossPromoManager::DownloadGif(CrossPromoObject entry, int32_t i) {
  if (!IsAcceptedPromoAddress(entry.url)) {
    Fail("Wrong URL!");
    co_return;
  }
  auto* device = Device();
  FrameWriters* writers = Writers();
  if (!device || !device->http || !device->images || !writers) {
    Fail("no HTTP client or image codec");
    co_return;
  }
  ++gifRequests_;
  platform::HttpRequest request;
  request.url = entry.url;
  request.maxResponseBytes = kMaxGifBytes;
  auto transfer = device->http->Start(std::move(request));
  while (!transfer->IsDone()) co_await engine::NextFrame();
  if (!transfer->response().ok()) {
    Fail("GIF request failed: " + transfer->response().error);
    co_return;
  }
  // A reference into the response, valid because `transfer` lives in this coroutine until it ends.
  const std::string& body = transfer->response().body;
  const fs::path folder = EntryFolder(i);
  std::error_code error;
  fs::create_directories(folder, error);
  // The entry is not cached until its new delay file is written.
  fs::remove(folder / kDelayFile, error);
  // A failed cache write does not stop the entry: its frames are still shown, but the cache will
  // not be marked complete.
  if (!platform::WriteFileAtomic(folder / "CrossPromo.bytes", std::string_view(body)))
    cacheWritesFailed_ = true;

  auto frames = device->images->DecodeGif(
      std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), gifLimits);
  if (!frames) {
    Fail("GIF of " + entry.ad_id + " refused: " + frames.error());
    co_return;
  }
  const fs::path root = CacheFolder();
  std::string delays;
  for (size_t n = 0; n < frames->size(); ++n) {
    auto& frame = (*frames)[n];
    // The texture has to be made before the picture is moved into the writer job below, which
    // leaves `frame.picture` without its pixels.
    auto texture = MakeTexture(frame.picture, i, static_cast<int32_t>(n));
    if (!texture) {
      SpriteFrames::Get().RemoveEntry(i);
      Fail("GIF frame of " + entry.ad_id + " cannot be shown");
      co_return;
    }
    SpriteFrames::Get().AddSprite(
        std::make_shared<SpriteFrame>(texture, frame.delay, static_cast<int32_t>(n), i));
    writers->Add(SaveFileFrameJob(root, i, static_cast<int32_t>(n), std::move(frame.picture)));
    delays += FormatDelay(frame.delay) + "-";
    // One GIF frame per engine frame, so a long animation does not hold up the game at once.
    co_await engine::NextFrame();
  }
  while (writers->Pending(i) > 0) co_await engine::NextFrame();
  // Reached once no frame of this entry is pending, so the mark is final. After a failure the
  // delay file is left out, and the next start downloads the entry again.
  if (writers->TakeFailed(i)) {
    cacheWritesFailed_ = true;
  } else {
    // Drops the closing dash: "0.1-0.2-" becomes "0.1-0.2". LoadGif would otherwise see a third,
    // empty piece and take the cache for damaged.
    delays.pop_back();
    if (!platform::WriteFileAtomic(folder / kDelayFile, std::string_view(delays)))
      cacheWritesFailed_ = true;
  }
  EntryCompleted(true);
}

// Rebuilds an entry from its delay file and PNG files. `damage` stays empty while all goes well;
// the first problem fills it, ends the loop and serves as the log text.
engine::Task CrossPromoManager::LoadGif(CrossPromoObject entry, int32_t i,
                                        bool downloadWhenDamaged) {
  auto* device = Device();
  const fs::path folder = EntryFolder(i);
  std::string damage;
  std::vector<std::string> pieces;
  if (auto text = platform::ReadWholeFile(folder / kDelayFile, 64 * 1024); !text) {
    damage = "no delay file";
  } else {
    std::string all(text->begin(), text->end());
    // Splits at the dashes; the number of pieces is also the number of frames expected, so
    // "0.1-0.2" calls for frames 0 and 1.
    for (size_t start = 0;;) {
      size_t dash = all.find('-', start);
      pieces.push_back(
          all.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
      if (dash == std::string::npos) break;
      start = dash + 1;
    }
    // Limits how many frame files a delay file can ask for to what a GIF may have.
    if (all.empty() || static_cast<int>(pieces.size()) > gifLimits.maxFrames)
      damage = "delay file out of bounds";
  }
  if (!device || !device->images) damage = "no image codec";
  for (size_t n = 0; damage.empty() && n < pieces.size(); ++n) {
    auto delay = ParseDelay(pieces[n]);
    auto bytes =
        platform::ReadWholeFile(FramePath(CacheFolder(), i, static_cast<int32_t>(n)), kMaxGifBytes);
    if (!delay || !bytes) {
      damage = "frame " + std::to_string(n) + " missing";
      break;
    }
    auto picture = device->images->DecodePng(*bytes, gifLimits.maxSide);
    auto texture = picture ? MakeTexture(*picture, i, static_cast<int32_t>(n)) : nullptr;
    if (!texture) {
      damage = "frame " + std::to_string(n) + " damaged";
      break;
    }
    SpriteFrames::Get().AddSprite(
        std::make_shared<SpriteFrame>(texture, *delay, static_cast<int32_t>(n), i));
    co_await engine::NextFrame();
  }
  if (!damage.empty()) {
    // Frames before the damaged one are already in the store and must go, or a new download would
    // add its own behind them.
    SpriteFrames::Get().RemoveEntry(i);
    // False on the offline replay, where there is no connection to repair the entry with.
    if (!downloadWhenDamaged) {
      Fail("cache of " + entry.ad_id + " unreadable: " + damage);
      co_return;
    }
    Debug("cache of " + entry.ad_id + " unreadable (" + damage + "); downloading again");
    engine::Task again = DownloadGif(entry, i);
    co_await again;
    // DownloadGif has already counted the entry if it succeeded; going on to EntryCompleted here
    // would count it twice.
    co_return;
  }
  EntryCompleted(false);
}

engine::Task CrossPromoManager::LoadGifFromCache() {
  auto text = platform::ReadWholeFile(CacheFolder() / kRouterFile, kMaxRouterBytes);
  // The settings can call the cache complete while the file itself is gone; the replay then turns
  // into a normal download once online.
  if (!text) {
    Debug("[CrossPromoManager] Not found file RouterMeta. Must download again!");
    engine::Task wait = WaitNetworkConnect();
    co_await wait;
    co_return;
  }
  auto document = Utility::ParseJson(
      std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  std::optional<std::vector<CrossPromoObject>> list;
  if (document && document->is_object()) list = ReadRouter(*document, nullptr);
  if (!list || list->empty()) {
    Fail("the cached router has no usable entry");
    co_return;
  }
  listObj_ = std::move(*list);
  for (size_t i = 0; i < listObj_.size(); ++i)
    StartTask(LoadGif(listObj_[i], static_cast<int32_t>(i), false));
}

// Runs once for each entry that succeeded, and the last one does the marking. With three entries
// and one failure the count stops at 2, and neither `isCompleteDownloadGif_` nor the stored mark
// is set.
void CrossPromoManager::EntryCompleted(bool downloaded) {
  if (downloaded) downloadedThisRun_ = true;
  ++_completeDownloadCrossPromoGifCount;
  if (_completeDownloadCrossPromoGifCount != static_cast<int32_t>(listObj_.size())) return;
  isCompleteDownloadGif_ = true;
  if (!Utility::MySettings::Store()) return;
  if (cacheWritesFailed_) {
    Debug("frames could not all be cached; the cache stays incomplete");
    return;
  }
  // The marks, last: the router, its version, the language, then completeness.
  if (pendingRouterText_) {
    // The version is stored only after the router file is written. If this write fails, the old
    // version stays and the next online start downloads again.
    if (!platform::WriteFileAtomic(CacheFolder() / kRouterFile,
                                   std::string_view(*pendingRouterText_))) {
      Debug("the router could not be cached");
      return;
    }
    Utility::MySettings::SetString(kVersionKey, pendingVersion_);
    pendingRouterText_.reset();
  }
  // A run served wholly from the cache leaves the recorded language as it was.
  if (downloadedThisRun_) Utility::MySettings::SetString(kLanguageKey, SystemLanguageName());
  // Last, because an offline start trusts the cache on this mark and the language alone.
  Utility::MySettings::SetInt(kCompletedKey, 1);
}

}  // namespace tw
