/*
 * Keeps two maps in step: names to counted sprites, and raw texture pointers back to names, so
 * that a view can give back its sprite without knowing the name. AddResource enters a sprite with
 * count 0, GetTextureFromResource raises the count and ReleaseResource lowers it; an entry at 0
 * may be dropped. PoolHasFreeSpace only reports and AddResource does not ask it, so the size limit
 * is the caller's to keep.
 */
#include "engagement/ZylPromoTexturePool.h"

#include "platform/Log.h"

namespace tw {

bool ZylPromoTexturePool::IsResourceLoaded(const std::string& name) const {
  return m_pool.contains(name);
}

bool ZylPromoTexturePool::IsResourceLoaded(const PromoSprite& sprite) const {
  return sprite && m_textureDict.contains(sprite.get());
}

PromoSprite ZylPromoTexturePool::GetTextureFromResource(const std::string& name) {
  auto it = m_pool.find(name);
  if (it == m_pool.end()) return nullptr;
  ++it->second.m_refCount;
  return it->second.sprite;
}

bool ZylPromoTexturePool::PoolHasFreeSpace() const {
  return static_cast<int64_t>(m_pool.size()) < m_maxPoolSize;
}

std::vector<std::string> ZylPromoTexturePool::GetResourcessWithNoReference() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : m_pool)
    if (entry.m_refCount == 0) names.push_back(name);
  return names;
}

bool ZylPromoTexturePool::FreeUpPoolSlot(const std::string& name) {
  auto it = m_pool.find(name);
  if (it == m_pool.end()) return false;
  m_textureDict.erase(it->second.sprite.get());
  m_pool.erase(it);
  return true;
}

void ZylPromoTexturePool::AddResource(const std::string& name, PromoSprite sprite) {
  // Dropping the old entry also removes its back pointer, which would otherwise let a late release
  // of the old sprite lower the new entry's count.
  FreeUpPoolSlot(name);
  if (sprite) m_textureDict[sprite.get()] = name;
  m_pool[name] = ZylPromoRefCountedTexture{std::move(sprite), 0};
}

void ZylPromoTexturePool::ReleaseResource(const PromoSprite& sprite) {
  if (!sprite) return;
  auto back = m_textureDict.find(sprite.get());
  if (back == m_textureDict.end()) return;
  auto it = m_pool.find(back->second);
  if (it == m_pool.end()) return;
  // A release with no view left would make the entry look shown for ever after.
  if (it->second.m_refCount <= 0) {
    platform::Log(platform::LogLevel::Debug, "ZylPromo",
                  "ZylPromoTexturePool : released more often than shown: " + it->first);
    it->second.m_refCount = 0;
    return;
  }
  --it->second.m_refCount;
}

void ZylPromoTexturePool::CleanResourcesWithNoReferences() {
  // The list holds copies of the names, so erasing entries does not upset the walk.
  for (const std::string& name : GetResourcessWithNoReference()) FreeUpPoolSlot(name);
}

int32_t ZylPromoTexturePool::RefCount(const std::string& name) const {
  auto it = m_pool.find(name);
  return it == m_pool.end() ? -1 : it->second.m_refCount;
}

}  // namespace tw
