// Renders each consent dialog over a plain menu at 1280 x 720 and 1024 x 768, in English, German
// and Russian, into shots/consent-<dialog>-<language>-<size>.png under the build folder, for a
// person to look at. The test also fails when a dialog cannot open or a frame cannot be drawn.
#include <filesystem>

#include "dialogs/DialogFixture.h"
#include "engagement/views/ConsentViews.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/Theme.h"
#include "support/ShotScreens.h"

namespace tw::test {
namespace {

using Utility::MyLocalizationManager;

class ConsentScreenshots : public DialogFixture {};

TEST_F(ConsentScreenshots, EveryConsentDialog) {
  RegisterConsentTemplates();
  StartMenu();
  engine::Theme::SetLocalizer(
      [](std::string_view key) { return MyLocalizationManager::LoadKey(key); });
  const char* dialogs[] = {
      "DialogAgeGate",      "DialogInitialDisclosure", "DialogAdvertisingConsent",
      "DialogAreYouSure",   "DialogCCPAConfirmation",  "DialogGDPRLegalPrompt",
      "DialogGDPRMoreInfo", "DialogWithdrawConsent"};
  ForEachShotScreen([this](int w, int h) { SetScreen(w, h); },
                    [&](const ShotScreen& screen) {
                      for (const char* name : dialogs) {
                        BaseGameDialog* d = gm().DIALOG_OPENER()->OpenDialog(name, CustomData{});
                        ASSERT_NE(d, nullptr) << name;
                        rt.Run(0.5);
                        screen.Save(rt->scenes(), "consent", name + 6);
                        scene().CloseAllDialog("");
                        rt.Run(0.6);
                      }
                    });
}

}  // namespace
}  // namespace tw::test
