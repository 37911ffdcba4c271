// The grid client's local folder and its two sprite pools: the metadata file, the images the
// current ads name (the rest are deleted), and sprites decoded from those files on request. An
// image that is not local yet is downloaded, and asked for again by the view later.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engagement/ZylPDownloadManager.h"
#include "engagement/ZylPromoData.h"
#include "engagement/ZylPromoTexturePool.h"

namespace tw {

namespace platform {
class ImageCodec;
}

class ZylPResourceManager {
 public:
  static constexpr const char* DESTINATION_FOLDER = "grid";
  static constexpr const char* META_FILENAME = "settings.json";
  // The largest metadata text read, and the largest image side decoded.
  static constexpr uint64_t kMaxMetaDataBytes = uint64_t{1} << 20;
  static constexpr int kMaxImageSide = 4096;

  explicit ZylPResourceManager(const platform::ImageCodec* codec) : codec_(codec) {}

  // Makes both pools and the local folder.
  void Initialise(ZylPDownloadManager& dm, int32_t iconImagePoolSize, int32_t mainImagePoolSize);
  // Fetches "settings.json" into the local folder; `check` decides whether the reply may replace
  // the stored copy.
  void DownloadMetaData(const std::string& url, ZylPDownloadManager::Callback callback,
                        ZylPDownloadManager::Check check);
  // The stored metadata text; none when there is no readable file.
  [[nodiscard]] std::optional<std::string> RequestMetaData() const;
  // Deletes the images no ad names and downloads those that are missing.
  void VerifyAdResources(const std::vector<ZylPromoAd>& ads);
  void DeleteObsoleteAssets(const std::vector<std::string>& localFiles,
                            const std::vector<std::string>& remoteFiles);
  void DownloadRequiredAssets(const std::vector<ZylPromoAd>& ads,
                              const std::vector<std::string>& localFiles);
  [[nodiscard]] PromoSprite HandleTextureRequest(ZylPromoTexturePool& pool,
                                                 const ZylPromoTexture& texture);
  // The local file decoded; none when it is missing or cannot be decoded (then it is deleted).
  [[nodiscard]] PromoSprite LoadTextureFromDevice(const ZylPromoTexture& texture) const;
  void HandleTextureRelease(ZylPromoTexturePool& pool, const PromoSprite& sprite);

  [[nodiscard]] ZylPromoTexturePool& iconPool() { return *iconPool_; }
  [[nodiscard]] ZylPromoTexturePool& mainImagePool() { return *mainImagePool_; }
  [[nodiscard]] const std::filesystem::path& localFolder() const { return folder_; }

 private:
  void DownloadAsset(const ZylPromoTexture& texture);
  [[nodiscard]] std::vector<std::string> LocalFiles() const;

  const platform::ImageCodec* codec_;
  ZylPDownloadManager* dm_ = nullptr;
  std::filesystem::path folder_;
  std::optional<ZylPromoTexturePool> iconPool_;
  std::optional<ZylPromoTexturePool> mainImagePool_;
};

}  // namespace tw
