/*
 * Keeps the local image folder in step with the current ads and turns its files into pooled
 * sprites. A sync lists the folder once, deletes what no ad names and queues what is missing; a
 * sprite request goes from pool to file to download, returning null until a later request finds
 * the file. Both paths fetch through the download manager, which is not owned here and must
 * outlive this object. Initialise must run before the pools are used.
 */
#include "engagement/ZylPResourceManager.h"

#include <algorithm>

#include "engagement/ZylPromo.h"
#include "engine/draw/Texture.h"
#include "platform/AtomicFile.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void ZylPResourceManager::Initialise(ZylPDownloadManager& dm, int32_t iconImagePoolSize,
                                     int32_t mainImagePoolSize) {
  dm_ = &dm;
  iconPool_.emplace(iconImagePoolSize);
  mainImagePool_.emplace(mainImagePoolSize);
  folder_ = dm.persistentDataPath() / DESTINATION_FOLDER;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error)
    ZylPromo::Say("ZylPResourceManager : cannot make " + folder_.string() + ": " + error.message());
}

void ZylPResourceManager::DownloadMetaData(const std::string& url,
                                           ZylPDownloadManager::Callback callback,
                                           ZylPDownloadManager::Check check) {
  if (!dm_) return;
  // `true` has the old settings.json removed just before the new one moves in, which happens only
  // after `check` accepted the reply.
  dm_->StartDownload(META_FILENAME, folder_, url, true, std::move(callback), std::move(check));
}

std::optional<std::string> ZylPResourceManager::RequestMetaData() const {
  auto bytes = platform::ReadWholeFile(folder_ / META_FILENAME, kMaxMetaDataBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> ZylPResourceManager::LocalFiles() const {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list, so a sync then treats every image as
  // missing.
  for (const auto& entry : fs::directory_iterator(folder_, error))
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  return names;
}

void ZylPResourceManager::VerifyAdResources(const std::vector<ZylPromoAd>& ads) {
  // The list is taken before the deletions and stays right for the download step, since only names
  // no ad uses are deleted. With a.png and b.png stored and ads naming b.png and c.png, a.png goes
  // and c.png is fetched.
  std::vector<std::string> localFiles = LocalFiles();
  std::vector<std::string> remoteFiles;
  for (const ZylPromoAd& ad : ads) {
    remoteFiles.push_back(ad.IconTexture.LocalFileName);
    remoteFiles.push_back(ad.FullScreenTexture.LocalFileName);
  }
  DeleteObsoleteAssets(localFiles, remoteFiles);
  DownloadRequiredAssets(ads, localFiles);
}

void ZylPResourceManager::DeleteObsoleteAssets(const std::vector<std::string>& localFiles,
                                               const std::vector<std::string>& remoteFiles) {
  for (const std::string& name : localFiles) {
    // No ad has to name the metadata file, so it is spared explicitly; otherwise a sync could
    // delete it.
    if (name == META_FILENAME || Contains(remoteFiles, name)) continue;
    if (auto removed = platform::RemoveFile(folder_ / name); !removed)
      ZylPromo::Say("ZylPResourceManager : cannot delete " + name + ": " + removed.error());
  }
}

void ZylPResourceManager::DownloadRequiredAssets(const std::vector<ZylPromoAd>& ads,
                                                 const std::vector<std::string>& localFiles) {
  for (const ZylPromoAd& ad : ads) {
    // Files are matched by name alone, so a new picture under an old name is not fetched. If two
    // ads share a missing image, the second request is dropped while the first is still
    // downloading.
    if (!Contains(localFiles, ad.IconTexture.LocalFileName)) DownloadAsset(ad.IconTexture);
    if (!Contains(localFiles, ad.FullScreenTexture.LocalFileName))
      DownloadAsset(ad.FullScreenTexture);
  }
}

void ZylPResourceManager::DownloadAsset(const ZylPromoTexture& texture) {
  if (!dm_) return;
  dm_->StartDownload(texture.LocalFileName, folder_, texture.URL, false,
                     &ZylPromo::ZylPDownloadCompleteCallback);
}

PromoSprite ZylPResourceManager::HandleTextureRequest(ZylPromoTexturePool& pool,
                                                      const ZylPromoTexture& texture) {
  if (pool.IsResourceLoaded(texture.LocalFileName))
    return pool.GetTextureFromResource(texture.LocalFileName);
  // Room is made before decoding. When the pool is full and every sprite is still referenced, the
  // request ends with null and no download starts.
  if (!pool.PoolHasFreeSpace()) {
    std::vector<std::string> unused = pool.GetResourcessWithNoReference();
    if (unused.empty() || !pool.FreeUpPoolSlot(unused.front())) return nullptr;
  }
  PromoSprite sprite = LoadTextureFromDevice(texture);
  if (!sprite) {
    // Reached both for a file that is not there and for one LoadTextureFromDevice has just deleted
    // as unreadable, so a damaged image is replaced by a fresh copy.
    DownloadAsset(texture);
    return nullptr;
  }
  pool.AddResource(texture.LocalFileName, sprite);
  return pool.GetTextureFromResource(texture.LocalFileName);
}

PromoSprite ZylPResourceManager::LoadTextureFromDevice(const ZylPromoTexture& texture) const {
  const fs::path path = folder_ / texture.LocalFileName;
  std::error_code error;
  // These cases return without deleting anything. An empty name would join to the folder itself,
  // which exists and would otherwise go on to the removal at the end.
  if (!codec_ || texture.LocalFileName.empty() || !fs::exists(path, error)) return nullptr;
  // The same limit as for downloads, so a file the download manager accepted is not too large to
  // be read back.
  auto bytes = platform::ReadWholeFile(path, ZylPDownloadManager::kMaxDownloadBytes);
  std::string why = bytes ? std::string() : bytes.error();
  if (bytes) {
    auto picture = codec_->DecodePngOrJpeg(*bytes, kMaxImageSide);
    if (picture) {
      // The whole picture is the sprite.
      auto sprite =
          engine::Texture::FromRgba(picture->width, picture->height, std::move(picture->rgba),
                                    "grid-" + texture.LocalFileName);
      if (sprite) return sprite;
      why = "no texture";
    } else {
      why = picture.error();
    }
  }
  // A damaged file would be taken for a good one at every sync: it goes, and comes again.
  ZylPromo::Say("ZylPResourceManager : " + texture.LocalFileName + " unreadable (" + why +
                "); deleted");
  (void)platform::RemoveFile(path);
  return nullptr;
}

void ZylPResourceManager::HandleTextureRelease(ZylPromoTexturePool& pool,
                                               const PromoSprite& sprite) {
  // `pool` must be the one the sprite was requested from, as the other pool is not searched.
  pool.ReleaseResource(sprite);
}

}  // namespace tw
