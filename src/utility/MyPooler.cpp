/*
 * Keeps copies in two lists that move in step with two holder objects in the scene. Use takes a
 * copy from the free list and falls back to Create, which builds one from the cached template;
 * Return takes the opposite way.
 */
#include "utility/MyPooler.h"

#include <algorithm>

#include "platform/Log.h"
#include "utility/MyPoolObject.h"

namespace Utility {

using tw::engine::Object;
using tw::engine::Ref;

MyPooler::MyPooler(std::string name, MyPoolManager::EPoolType type, Object& rootFree,
                   Object& rootOccupied)
    : mName(std::move(name)), mType(type), mRootFree(rootFree), mRootOccupied(rootOccupied) {}

std::string MyPooler::TemplatePath() const {
  return std::string(MyPoolManager::TypeName(mType)) + "/" + mName;
}

Object* MyPooler::Use() {
  // Copies destroyed by their users read as none and leave the list here.
  std::erase_if(mListFree, [](const Ref<Object>& ref) { return !ref; });
  for (auto it = mListFree.begin(); it != mListFree.end(); ++it) {
    Object* copy = it->get();
    // A listed copy that is active is in use although it counts as free, so it is passed over and
    // stays listed.
    if (copy->activeInHierarchy()) continue;
    // Erasing invalidates the iterator, which is why the copy was read first and the loop is left
    // right after.
    mListFree.erase(it);
    if (Object* occupied = mRootOccupied.get()) copy->SetParent(occupied);
    copy->SetActive(false);
    if (!Holds(mListOccupied, copy)) mListOccupied.emplace_back(copy);
    return copy;
  }
  return Create();
}

Object* MyPooler::Create() {
  if (!mTemplate) {
    const auto* builder = MyObjectTemplates::Find(TemplatePath());
    if (!builder) {
      tw::platform::Log(tw::platform::LogLevel::Error, "MyPooler",
                        "Missing object template " +
                            std::string(MyObjectTemplates::FOLDER_TEMPLATES) + TemplatePath());
      return nullptr;
    }
    // Only a hit is stored, so later creations skip the lookup.
    mTemplate = *builder;
  }
  Object* occupied = mRootOccupied.get();
  if (!occupied) return nullptr;

  // Switched off before the template builds on it, so the copy wakes only when its user
  // activates it.
  Object& copy = occupied->AddChild(mName);
  copy.SetActive(false);
  try {
    (*mTemplate)(copy);
  } catch (...) {
    // A half-built copy is in neither list, so it would linger under the occupied holder if it
    // were not destroyed before the exception goes on.
    Object::Destroy(copy);
    throw;
  }
  // The builder had the whole object in hand and may have activated or renamed it, so both
  // settings are applied again.
  copy.SetActive(false);
  copy.SetName(mName);
  // A template may bring its own marker, which is then reused and overwritten.
  auto* marker = copy.Get<MyPoolObject>();
  if (!marker) marker = &copy.Add<MyPoolObject>();
  marker->SetData(mName, mType);
  std::erase_if(mListOccupied, [](const Ref<Object>& ref) { return !ref; });
  mListOccupied.emplace_back(copy);
  return &copy;
}

void MyPooler::Return(Object* obj) {
  if (!obj) return;
  Object* rootFree = mRootFree.get();
  // Without the free holder the copy and both lists stay as they are.
  if (!rootFree) return;
  obj->SetParent(rootFree);
  obj->SetActive(false);
  std::erase_if(mListFree, [](const Ref<Object>& ref) { return !ref; });
  if (!Holds(mListFree, obj)) mListFree.emplace_back(obj);
  Drop(mListOccupied, obj);
}

void MyPooler::Drop(std::vector<Ref<Object>>& list, const Object* obj) {
  std::erase_if(list, [obj](const Ref<Object>& ref) { return !ref || ref.get() == obj; });
}

bool MyPooler::Holds(const std::vector<Ref<Object>>& list, const Object* obj) {
  return std::any_of(list.begin(), list.end(),
                     [obj](const Ref<Object>& ref) { return ref == obj; });
}

}  // namespace Utility
