/*
 * Fills the title and body of a help dialog from a JSON object whose "title" and "content" strings
 * are localization keys.
 */
#include "netplay/dialogs/DialogMultiHowTo.h"

#include <nlohmann/json.hpp>

#include "frame/DialogText.h"
#include "utility/MyLocalizationManager.h"
#include "utility/ParseJson.h"

namespace tw {

void DialogMultiHowTo::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  if (!data || data->empty()) return;
  auto j = Utility::ParseJson(*data);
  // Data that does not parse to an object leaves both texts untouched.
  if (!j || !j->is_object()) return;
  using Utility::MyLocalizationManager;
  // Each key is optional by itself.
  if (auto t = j->find("title"); t != j->end() && t->is_string())
    ShowText(titleText.get(), MyLocalizationManager::LoadKey(t->get<std::string>()));
  if (auto c = j->find("content"); c != j->end() && c->is_string())
    ShowText(contentText.get(), MyLocalizationManager::LoadKey(c->get<std::string>()));
}

}  // namespace tw
