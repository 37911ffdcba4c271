// A small store of decoded promotion images, each with the count of views that show it. An
// entry stays until the pool is full and another image is needed; then the first entry that no
// view shows goes. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw {

namespace engine {
class Texture;
}

using PromoSprite = std::shared_ptr<engine::Texture>;

struct ZylPromoRefCountedTexture {
  PromoSprite sprite;
  int32_t m_refCount = 0;
};

class ZylPromoTexturePool {
 public:
  explicit ZylPromoTexturePool(int32_t maxPoolSize) : m_maxPoolSize(maxPoolSize) {}

  [[nodiscard]] bool IsResourceLoaded(const std::string& name) const;
  [[nodiscard]] bool IsResourceLoaded(const PromoSprite& sprite) const;
  // Counts one more view of the entry and gives its sprite; none for a name it does not hold.
  [[nodiscard]] PromoSprite GetTextureFromResource(const std::string& name);
  [[nodiscard]] bool PoolHasFreeSpace() const;
  // Names of the entries no view shows, in name order.
  [[nodiscard]] std::vector<std::string> GetResourcessWithNoReference() const;
  // Forgets the entry; false when there is none of that name.
  bool FreeUpPoolSlot(const std::string& name);
  // A new entry, shown by no view yet, replacing one of the same name.
  void AddResource(const std::string& name, PromoSprite sprite);
  // One view fewer shows the sprite. The count stops at 0, and a sprite the pool does not hold
  // changes nothing.
  void ReleaseResource(const PromoSprite& sprite);
  void CleanResourcesWithNoReferences();

  [[nodiscard]] int32_t maxPoolSize() const { return m_maxPoolSize; }
  [[nodiscard]] size_t size() const { return m_pool.size(); }
  // The count of an entry, -1 when there is none.
  [[nodiscard]] int32_t RefCount(const std::string& name) const;

 private:
  int32_t m_maxPoolSize;
  std::map<std::string, ZylPromoRefCountedTexture> m_pool;
  std::map<const engine::Texture*, std::string> m_textureDict;
};

}  // namespace tw
