#include "utility/demo/TestMacroPanel.h"

#include "utility/MyUtilities.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

void TestMacroPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mText = FindComponent<tw::engine::Text>("Text");
}

void TestMacroPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  const MyUtilities::MacroTable macros = {{"name", "Odile"}, {"year_old", std::to_string(25)}};
  SetShownText(mText.get(), MyUtilities::ReplaceTextMacros(
                                "My name is {name}. I'm {year_old} years old.", macros, '{', '}'));
}

}  // namespace Utility
