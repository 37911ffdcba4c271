// Put on a text control to localize it: the control's own text at the first enable is the key,
// shown as prefix + text of the key + suffix, and the key comes back while the component is
// disabled. Registered with the localization manager so a language change reaches it.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Text.h"

namespace Utility {

class MyLocalization : public tw::engine::Component {
 public:
  std::string mSuffix;
  std::string mPrefix;

  void Localize();
  // Sets the key only; the shown text changes at the next Localize.
  void SetKey(std::string key) { mKey = std::move(key); }
  [[nodiscard]] const std::string& key() const { return mKey; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  tw::engine::Ref<tw::engine::Text> mText;
  std::string mKey;
  bool keyTaken_ = false;
};

}  // namespace Utility
