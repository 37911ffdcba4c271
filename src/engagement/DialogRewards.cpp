/*
 * Builds the reward buttons when the dialog loads and passes their clicks to the InGameAdsFeature,
 * which is looked up in the scene if the opener set none. Each entry of the feature's JSON text is
 * split into a label key and a sprite path, made into a button by buttonTemplate and bound to its
 * position.
 */
#include "engagement/DialogRewards.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engagement/InGameAdsFeature.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/CindralDebug.h"
#include "frame/GameManager.h"
#include "frame/MyImageLoader.h"
#include "utility/MyLocalizationManager.h"
#include "utility/ParseJson.h"

namespace tw {

void DialogRewards::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  if (!inGameAdsFeature && engine::Runtime::Exists())
    inGameAdsFeature = engine::Runtime::Get().scenes().FindObjectOfType<InGameAdsFeature>();
  if (!inGameAdsFeature || !buttonList || !buttonTemplate) return;
  auto parsed = Utility::ParseJson(inGameAdsFeature->GetConfigButtons());
  if (!parsed || !parsed->is_object()) {
    CindralDebug::Log("ADS", "reward buttons: the configuration is no JSON object");
    return;
  }
  const auto& entries = *parsed;
  // Entries are looked up by number because the JSON object orders its keys as text, with "10"
  // before "2". The keys must run from "0" without a gap: a missing number or a non-text value
  // costs one turn of the loop and gives no button.
  for (size_t i = 0; i < entries.size(); ++i) {
    auto entry = entries.find(std::to_string(i));
    if (entry == entries.end() || !entry->is_string()) {
      CindralDebug::Log("ADS", "reward buttons: entry " + std::to_string(i) + " is no text");
      continue;
    }
    const std::string value = entry->get<std::string>();
    // Splits at the first comma: "KEY,a/b" gives the key "KEY" and the path "a/b". Without a comma
    // the whole value is the key, and the image is left as the template made it.
    const size_t comma = value.find(',');
    const std::string key = value.substr(0, comma);
    const std::string sprite = comma == std::string::npos ? std::string() : value.substr(comma + 1);

    engine::Object& button = buttonTemplate(*buttonList);
    engine::SetLabelKey(button, key);
    if (engine::Object* image = button.FindDeep("Image"); image && !sprite.empty()) {
      auto* loader = image->Get<MyImageLoader>();
      if (!loader) loader = &image->Add<MyImageLoader>();
      loader->m_Path = sprite;
      loader->Refresh();
    }
    if (auto* press = button.GetInChildren<engine::Button>(true)) {
      engine::Ref<DialogRewards> self(this);
      const int position = static_cast<int>(i);
      // The position is the entry's number, not its index in buttons, which falls behind once an
      // entry is skipped.
      press->onClick.Add([self, position] {
        if (self) self->OnButtonClick(position);
      });
    }
    buttons.emplace_back(&button);
  }
}

void DialogRewards::OnButtonClick(int position) {
  if (auto* feature = inGameAdsFeature.get()) feature->OnButtonClick(position);
}

void DialogRewards::OnGetInfoClick() {
  if (auto* gm = GameManager::instance())
    gm->CreateConfirmationDialog(
        CustomData{}, Utility::MyLocalizationManager::LoadKey("_DIALOG_REWARDS_NOTES_CONTENT"),
        false, {});
}

void DialogRewards::OnCloseButtonClicked() { OnCloseClicked(BUTTON_ACTION_CLOSE); }

}  // namespace tw
