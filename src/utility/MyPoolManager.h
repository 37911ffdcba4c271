// Pools of object copies by template name, so that a screen takes its objects from a pool and
// gives them back instead of creating and destroying them each time. The manager object
// "PoolManager" holds one holder per pool type, and under it a "<name>_Free" and a
// "<name>_Occupied" holder per template; copies hang under one of the two. The manager lives in
// the active scene and goes with it. Main thread only; only the manager's creation takes a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace Utility {

class MyPooler;

class MyPoolManager : public tw::engine::Component {
 public:
  enum class EPoolType : int32_t { UI = 0, Particle = 1, Audio = 2, Character = 3 };
  // "UI", "Particle", "Audio" or "Character": the holder's name and the template sub-folder.
  [[nodiscard]] static std::string_view TypeName(EPoolType type);

  // The one manager, made on first use in the active scene; none while no scene is loaded.
  [[nodiscard]] static MyPoolManager* Instance();
  // Forgets the manager; its object stays where it is.
  static void DestroyInstance();

  MyPoolManager();
  ~MyPoolManager() override;

  // An inactive copy from the pool of `name`, which the caller activates; a new copy when
  // `isForceCreate`. None when the template cannot be found. `type` counts only for a pool that
  // does not exist yet.
  [[nodiscard]] tw::engine::Object* Use(std::string_view name, EPoolType type,
                                        bool isForceCreate = false);
  // Gives a copy back to its pool; an object that belongs to no pool is left as it is.
  void Return(tw::engine::Object* obj);

 private:
  std::map<std::string, std::unique_ptr<MyPooler>, std::less<>> mDicPooler;

  static inline tw::engine::Ref<MyPoolManager> mInstance;
  static inline std::mutex mSingletonLock;
};

}  // namespace Utility
