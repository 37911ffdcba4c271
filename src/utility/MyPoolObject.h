// The marker on every pooled copy: the name of its pool and the pool's type, so that a copy
// finds its way back. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "utility/MyPoolManager.h"

namespace Utility {

class MyPoolObject : public tw::engine::Component {
 public:
  [[nodiscard]] const std::string& Name() const { return mName; }
  [[nodiscard]] MyPoolManager::EPoolType Type() const { return mType; }
  void SetData(std::string name, MyPoolManager::EPoolType type) {
    mName = std::move(name);
    mType = type;
  }

 private:
  std::string mName;
  MyPoolManager::EPoolType mType = MyPoolManager::EPoolType::UI;
};

}  // namespace Utility
