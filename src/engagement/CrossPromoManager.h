// The data side of the cross-promotion strip: one router document names the promoted apps; each
// app's GIF is downloaded, split into frames kept in the process-wide frame store, and cached as
// PNG files with a delay file under "CrossPromo/" in the private data folder. With an unchanged
// router version and device language the frames come from that cache instead.
//
// The cache is written so that an interrupted run can never be taken for a complete one: an
// entry's delay file is written only once its frames are on disk, and the router file, its
// version, the language and the completion mark are stored only when every entry has completed.
// A cached entry that cannot be read is downloaded again. Every failure, and a router with no
// usable entry, sets isNotCompletedCrossPromo, which ends the wait of everyone who waits on
// isCompleteDownloadGif. Main thread only, except the frame writers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "platform/ImageCodec.h"

namespace tw {

namespace engine {
class Texture;
}

struct CrossPromoObject {
  std::string ad_id;
  int32_t index = 0;
  std::string storeLink;
  std::string url;
  bool enabled = false;
  int32_t width = 0;
  int32_t height = 0;
  std::string gifName;
};

struct SpriteFrame {
  SpriteFrame(std::shared_ptr<engine::Texture> frameTexture, float frameDelay, int32_t frame,
              int32_t entry)
      : texture(frameTexture),
        delay(frameDelay),
        sprite(std::move(frameTexture)),
        indexFrame(frame),
        indexCrossPromo(entry) {}
  void UpdateSprite(std::shared_ptr<engine::Texture> newSprite) { sprite = std::move(newSprite); }

  std::shared_ptr<engine::Texture> texture;
  float delay = 0;
  // What is drawn: the whole texture, centred.
  std::shared_ptr<engine::Texture> sprite;
  int32_t indexFrame = 0;
  int32_t indexCrossPromo = 0;
};

// One frame of an animation as the strip's player takes it; the frame before is cleared to the
// background before this one shows.
struct GifFrame {
  std::shared_ptr<engine::Texture> texture;
  float delay = 0;
};

// The process-wide frame store: frames of every entry in insertion order.
class SpriteFrames {
 public:
  static SpriteFrames& Get();
  void Init() { sprites.clear(); }
  void AddSprite(std::shared_ptr<SpriteFrame> frame);
  [[nodiscard]] std::vector<std::shared_ptr<SpriteFrame>> GetSpriteFrame(int32_t index) const;
  [[nodiscard]] std::vector<GifFrame> GetGifFrame(int32_t index) const;
  [[nodiscard]] SpriteFrame* GetSprite(int32_t indexFrame, int32_t index) const;
  void UpdateSprite(SpriteFrame& frame, std::shared_ptr<engine::Texture> sprite) {
    frame.UpdateSprite(std::move(sprite));
  }
  // Drops an entry's frames, when its cache turned out unreadable half-way.
  void RemoveEntry(int32_t index);
  [[nodiscard]] size_t size() const { return sprites.size(); }

 private:
  std::vector<std::shared_ptr<SpriteFrame>> sprites;
};

// Writes one frame as PNG, replacing any file there.
struct SaveFileFrameJob {
  SaveFileFrameJob(const std::filesystem::path& root, int32_t entry, int32_t frame,
                   platform::Picture picture);
  [[nodiscard]] bool Save(const platform::ImageCodec& codec) const;

  int32_t index;
  int32_t indexFrame;
  platform::Picture framebyte;
  std::filesystem::path path;
};

// A small, fixed set of threads that run frame writes; joined when destroyed.
class FrameWriters {
 public:
  static constexpr int kThreads = 2;
  explicit FrameWriters(const platform::ImageCodec& codec) : codec_(codec) {}
  ~FrameWriters();
  FrameWriters(const FrameWriters&) = delete;
  FrameWriters& operator=(const FrameWriters&) = delete;

  void Add(SaveFileFrameJob job);
  // Writes of `entry` not yet finished, and whether one of them failed (the flag is cleared).
  [[nodiscard]] int Pending(int32_t entry);
  [[nodiscard]] bool TakeFailed(int32_t entry);

 private:
  void Run();
  const platform::ImageCodec& codec_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<SaveFileFrameJob> jobs_;
  std::vector<int32_t> pending_;  // per entry
  std::vector<bool> failed_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

class CrossPromoManager : public CindralSingleton<CrossPromoManager> {
 public:
  static inline const std::string pathRouterMeta = "/CrossPromo/";
  static constexpr const char* kRouterPath = "/CindralStandalone/Image/cpp/RouterMetaS.json";
  // The router's address; a value without "://" is a file path. Set by the app from the storage
  // host.
  static inline std::string urlRouterMeta = "https://storage.invalid" + std::string(kRouterPath);
  // The largest router and GIF taken, and the bounds of one GIF.
  static constexpr uint64_t kMaxRouterBytes = uint64_t{1} << 20;
  static constexpr uint64_t kMaxGifBytes = uint64_t{8} << 20;
  static inline platform::GifLimits gifLimits{512, 240, uint64_t{8} << 20};

  static constexpr const char* kVersionKey = "version_cross_promo";
  static constexpr const char* kCompletedKey = "CompletedCreateGif";
  static constexpr const char* kLanguageKey = "CompletedOnSystemLanguage";

  CrossPromoManager();
  ~CrossPromoManager() override;

  [[nodiscard]] const std::vector<CrossPromoObject>& listObj() const { return listObj_; }
  [[nodiscard]] bool isCompleteDownloadGif() const { return isCompleteDownloadGif_; }
  [[nodiscard]] bool isNotCompletedCrossPromo() const { return isNotCompletedCrossPromo_; }
  [[nodiscard]] static std::string cacheVersion();
  [[nodiscard]] static bool completedCreateGif();
  [[nodiscard]] static bool needRedownload();
  // The English name of the device's language ("English", "French").
  [[nodiscard]] static std::string SystemLanguageName();
  // The private data folder's "CrossPromo" folder.
  [[nodiscard]] static std::filesystem::path CacheFolder();

  // GIF requests sent in this process.
  [[nodiscard]] int gifRequests() const { return gifRequests_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task Run();
  engine::Task DownloadRouterMeta();
  engine::Task DownloadGif(CrossPromoObject entry, int32_t i);
  engine::Task LoadGif(CrossPromoObject entry, int32_t i, bool downloadWhenDamaged);
  engine::Task LoadGifFromCache();
  engine::Task WaitNetworkConnect();
  // Reads the entry list of `document`; none when no router object is found.
  [[nodiscard]] std::optional<std::vector<CrossPromoObject>> ReadRouter(
      const nlohmann::ordered_json& document, std::string* version);
  void EntryCompleted(bool downloaded);
  void Fail(const std::string& why);
  [[nodiscard]] FrameWriters* Writers();

  std::vector<CrossPromoObject> listObj_;
  int32_t _completeDownloadCrossPromoGifCount = 0;
  bool isCompleteDownloadGif_ = false;
  bool isNotCompletedCrossPromo_ = false;
  int gifRequests_ = 0;
  // Written with the completion mark when a new router was taken.
  std::optional<std::string> pendingRouterText_;
  std::string pendingVersion_;
  bool downloadedThisRun_ = false;
  bool cacheWritesFailed_ = false;
  std::unique_ptr<FrameWriters> writers_;
};

}  // namespace tw
