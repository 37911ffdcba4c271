/*
 * Routes each request for an object copy to the pool kept under the template's name. Use builds
 * the pool and its holder objects on the first request for a name, and Return reads the name back
 * from the marker on the copy to find the same pool again.
 */
#include "utility/MyPoolManager.h"

#include "engine/core/Runtime.h"
#include "utility/MyPoolObject.h"
#include "utility/MyPooler.h"
#include "utility/MyUtilities.h"

namespace Utility {

using tw::engine::Object;
using tw::engine::Runtime;

namespace {
// Reuses a holder that is already there, so pools of one type share a single type holder.
Object& FindOrCreateChild(Object& parent, const std::string& name) {
  if (Object* found = MyUtilities::FindChildObject(&parent, name)) return *found;
  return parent.AddChild(name);
}
}  // namespace

std::string_view MyPoolManager::TypeName(EPoolType type) {
  switch (type) {
    case EPoolType::UI:
      return "UI";
    case EPoolType::Particle:
      return "Particle";
    case EPoolType::Audio:
      return "Audio";
    case EPoolType::Character:
      return "Character";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "UI";
}

MyPoolManager* MyPoolManager::Instance() {
  if (auto* held = mInstance.get()) return held;
  std::lock_guard lock(mSingletonLock);
  // Looked up again under the lock, since another caller may have created the manager while this
  // one waited; without it a second "PoolManager" root could appear.
  if (auto* held = mInstance.get()) return held;
  if (!Runtime::Exists()) return nullptr;
  auto* scene = Runtime::Get().scenes().activeScene();
  if (!scene) return nullptr;
  mInstance = &scene->CreateRoot("PoolManager").Add<MyPoolManager>();
  return mInstance.get();
}

void MyPoolManager::DestroyInstance() {
  std::lock_guard lock(mSingletonLock);
  mInstance.reset();
}

MyPoolManager::MyPoolManager() = default;
MyPoolManager::~MyPoolManager() = default;

Object* MyPoolManager::Use(std::string_view name, EPoolType type, bool isForceCreate) {
  auto it = mDicPooler.find(name);
  if (it == mDicPooler.end()) {
    const std::string key(name);
    Object& typeHolder = FindOrCreateChild(object(), std::string(TypeName(type)));
    Object& rootFree = FindOrCreateChild(typeHolder, key + "_Free");
    Object& rootOccupied = FindOrCreateChild(typeHolder, key + "_Occupied");
    it = mDicPooler.emplace(key, std::make_unique<MyPooler>(key, type, rootFree, rootOccupied))
             .first;
  }
  // The pool stays registered even when no copy comes back. A forced creation leaves the waiting
  // free copies untouched.
  return isForceCreate ? it->second->Create() : it->second->Use();
}

void MyPoolManager::Return(Object* obj) {
  if (!obj) return;
  auto* marker = obj->Get<MyPoolObject>();
  if (!marker) return;
  if (auto it = mDicPooler.find(marker->Name()); it != mDicPooler.end()) it->second->Return(obj);
}

}  // namespace Utility
