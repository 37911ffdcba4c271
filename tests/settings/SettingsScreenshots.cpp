// Renders the settings list and each of its sub-dialogs over a plain menu at 1280 x 720 and
// 1024 x 768, in English, German and Russian, into shots/settings-<dialog>-<language>-<size>.png
// under the build folder, for a person to look at. The test also fails when a dialog cannot open
// or a frame cannot be drawn.
#include <filesystem>

#include "dialogs/DialogFixture.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "frame/GameConfigs.h"
#include "frame/ISettingsDialog.h"
#include "menu/views/MenuViews.h"

namespace tw::test {
namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

class SettingsScreenshots : public DialogFixture {};

TEST_F(SettingsScreenshots, EverySettingsDialog) {
  RegisterMenuTemplates();
  StartMenu();
  GameConfigs::romLanguages = {"EN", "FR", "DE", "JP"};
  engine::Theme::SetLocalizer(
      [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
  const char* dialogs[] = {
      "DialogSettings",    "DialogGraphicsSettings", "DialogSelectGameVersion",
      "DialogInformation", "DialogCredit",           "DialogSendMessage",
      "DialogControls",    "DialogControlsHandheld", "DialogCustomizeControlInstruction"};
  std::filesystem::create_directories("shots");
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    SetScreen((*window)->width(), (*window)->height());
    for (ELanguage language : {ELanguage::English, ELanguage::German, ELanguage::Russian}) {
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      for (const char* name : dialogs) {
        BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(name, CustomData{});
        ASSERT_NE(d, nullptr) << name;
        // The list as the main menu opens it: every row the player may use.
        if (auto* settings = dynamic_cast<ISettingsDialog*>(d))
          settings->Preconfigure(&scene(), MusicClip{}, "", std::nullopt);
        rt.Run(0.6);
        auto& renderer = (*window)->renderer();
        engine::UiRenderer::DrawAll(renderer, rt->scenes());
        renderer.Present();
        const std::string path = "shots/settings-" + std::string(name + 6) + "-" +
                                 std::string(Utility::LanguageName(language)) + "-" +
                                 std::to_string(w) + "x" + std::to_string(h) + ".png";
        auto saved = engine::SavePng(renderer, path);
        EXPECT_TRUE(saved.ok()) << saved.error();
        // The list's lower rows too.
        if (auto* list = d->object().FindDeep("List")) {
          list->Get<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
          rt.Run(0.2);
          engine::UiRenderer::DrawAll(renderer, rt->scenes());
          renderer.Present();
          auto end = engine::SavePng(renderer, path.substr(0, path.size() - 4) + "-end.png");
          EXPECT_TRUE(end.ok()) << end.error();
        }
        scene().CloseAllDialog("");
        rt.Run(0.6);
      }
    }
  }
  GameConfigs::romLanguages.clear();
}

}  // namespace
}  // namespace tw::test
