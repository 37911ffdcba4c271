// One pool of copies of one object template: free copies wait, inactive, under the free holder;
// handed-out copies hang under the occupied holder. The template is looked up on first need, and
// again after a miss. Copies that their user destroyed are dropped from the lists.
// Owned by MyPoolManager; main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "utility/MyObjectTemplates.h"
#include "utility/MyPoolManager.h"

namespace Utility {

class MyPooler {
 public:
  MyPooler(std::string name, MyPoolManager::EPoolType type, tw::engine::Object& rootFree,
           tw::engine::Object& rootOccupied);

  [[nodiscard]] const std::string& Name() const { return mName; }
  [[nodiscard]] MyPoolManager::EPoolType Type() const { return mType; }
  // The path of the template, relative to the resources of object templates.
  [[nodiscard]] std::string TemplatePath() const;

  // The first free copy that is not active, moved to the occupied holder; else a new copy.
  [[nodiscard]] tw::engine::Object* Use();
  // A new inactive copy under the occupied holder; none (logged) when the template is missing.
  [[nodiscard]] tw::engine::Object* Create();
  // Puts the copy under the free holder, inactive, listed once as free.
  void Return(tw::engine::Object* obj);

 private:
  static void Drop(std::vector<tw::engine::Ref<tw::engine::Object>>& list,
                   const tw::engine::Object* obj);
  static bool Holds(const std::vector<tw::engine::Ref<tw::engine::Object>>& list,
                    const tw::engine::Object* obj);

  std::string mName;
  MyPoolManager::EPoolType mType;
  std::optional<MyObjectTemplates::Builder> mTemplate;
  tw::engine::Ref<tw::engine::Object> mRootFree;
  tw::engine::Ref<tw::engine::Object> mRootOccupied;
  std::vector<tw::engine::Ref<tw::engine::Object>> mListFree;
  std::vector<tw::engine::Ref<tw::engine::Object>> mListOccupied;
};

}  // namespace Utility
