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
#include "support/ShotScreens.h"

namespace tw::test {
namespace {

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
  ForEachShotScreen([this](int w, int h) { SetScreen(w, h); },
                    [&](const ShotScreen& screen) {
                      for (const char* name : dialogs) {
                        BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(name, CustomData{});
                        ASSERT_NE(d, nullptr) << name;
                        // The list as the main menu opens it: every row the player may use.
                        if (auto* settings = dynamic_cast<ISettingsDialog*>(d))
                          settings->Preconfigure(&scene(), MusicClip{}, "", std::nullopt);
                        rt.Run(0.6);
                        screen.Save(rt->scenes(), "settings", name + 6);
                        // The list's lower rows too.
                        if (auto* list = d->object().FindDeep("List")) {
                          list->Get<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
                          rt.Run(0.2);
                          screen.Save(rt->scenes(), "settings", name + 6, "-end");
                        }
                        scene().CloseAllDialog("");
                        rt.Run(0.6);
                      }
                    });
  GameConfigs::romLanguages.clear();
}

}  // namespace
}  // namespace tw::test
