// MyLocalizationManager: the registered text controls that localize themselves.
#include <vector>

#include "engine/core/Object.h"
#include "utility/MyLocalization.h"
#include "utility/MyLocalizationManager.h"

namespace Utility {

namespace {
std::vector<tw::engine::Ref<MyLocalization>>& mListLocalization() {
  static std::vector<tw::engine::Ref<MyLocalization>> list;
  return list;
}
}  // namespace

// Null is ignored. A component registered twice is listed twice, and Refresh then localizes it
// twice.
void MyLocalizationManager::Register(MyLocalization* localization) {
  if (localization) mListLocalization().emplace_back(localization);
}

// Compares the live pointers, so every entry that refers to the component goes at once.
void MyLocalizationManager::Unregister(MyLocalization* localization) {
  std::erase_if(mListLocalization(),
                [localization](const auto& ref) { return ref.get() == localization; });
}

void MyLocalizationManager::Refresh() {
  auto& list = mListLocalization();
  // The test comes before the decrement: with three entries the body sees 2, 1 and 0, and an empty
  // list is never entered.
  for (size_t i = list.size(); i-- > 0;) {
    MyLocalization* localization = list[i].get();
    if (!localization) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (localization->object().activeInHierarchy()) localization->Localize();
  }
}

}  // namespace Utility
