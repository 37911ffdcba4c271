// Pad focus across the dialog stack: each screen that comes to the front takes its default button
// from the navigation table, the loading dialog re-announces itself when its button shows or
// hides, and the manager's enable puts the saved controller mapping in force.
#include <filesystem>

#include "backend/views/BackendViews.h"
#include "dialogs/DialogFixture.h"
#include "emulation/PlayFixture.h"
#include "engagement/views/ConsentViews.h"
#include "engagement/views/EngagementViews.h"
#include "engagement/views/GridPromoViews.h"
#include "engagement/views/RewardViews.h"
#include "engine/ui/Button.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/GameConfigs.h"
#include "frame/TemplateRegistry.h"
#include "input/ActiveController.h"
#include "input/ControlNavigationHandler.h"
#include "input/views/InputViews.h"
#include "menu/views/MenuViews.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw::test {
namespace {

class Navigation : public DialogFixture {
 protected:
  Navigation() {
    device.device().dataFolder = std::make_unique<TempDataFolder>();
    // Named as the play scene, which the packaged table gives no default button.
    rt->scenes().Register("Game", [](engine::Scene& s) {
      BuildScene(s, true);
      s.CreateRoot("ControlNavigationHandler").Add<ControlNavigationHandler>();
    });
  }

  // The handler reads the packaged table as it wakes.
  void Start() {
    StartMenu("Game");
    ASSERT_NE(nav(), nullptr);
  }

  // A pad joins and a press on it makes it the active device.
  void UsePad() {
    PressPad(engine::PadButton::North);
    ASSERT_EQ(&input.ActiveDevice(), static_cast<engine::InputDevice*>(input.FindPad(kPad)));
  }

  static ControlNavigationHandler* nav() { return ControlNavigationHandler::Instance(); }
  static engine::EventSystem& events() { return *engine::EventSystem::current(); }

  static std::vector<engine::Object*> ActiveButtons(engine::Object& root) {
    std::vector<engine::Button*> found;
    root.GetAllInChildren(found);
    std::vector<engine::Object*> out;
    for (auto* b : found)
      if (b->isActiveAndEnabled()) out.push_back(&b->object());
    return out;
  }
};

TEST_F(Navigation, EachDialogAtTheFrontSelectsItsDefaultButtonForThePad) {
  Start();
  UsePad();
  auto* confirm = gm().CreateConfirmationDialog(std::string(), "t", "c", nullptr,
                                                engine::TextAnchor::UpperCenter);
  ASSERT_NE(confirm, nullptr);
  auto confirmButtons = ActiveButtons(confirm->object());
  ASSERT_FALSE(confirmButtons.empty());
  EXPECT_EQ(nav()->currentState(), &confirm->object());
  EXPECT_EQ(events().selected(), confirmButtons[0]);
  EXPECT_EQ(events().firstSelected(), confirmButtons[0]);

  auto* two = gm().CreateYesNoDialog(std::string(), "t", "c", "Yes", "No", nullptr, nullptr, false,
                                     false, nullptr);
  ASSERT_NE(two, nullptr);
  auto twoButtons = ActiveButtons(two->object());
  ASSERT_GE(twoButtons.size(), 2u);
  EXPECT_EQ(events().selected(), twoButtons[1]);
  // The frame follows the selection on the next frame.
  rt.Frame();
  EXPECT_EQ(nav()->currentButton(), twoButtons[1]);
  ASSERT_NE(nav()->highLightObject(), nullptr);
  EXPECT_EQ(nav()->highLightObject()->parent(), twoButtons[1]);

  // Closing the top brings the one below to the front again, and once it shows, the pad's
  // selection is back on its default button rather than on the closing dialog's.
  scene().CloseDialog(*two, "x");
  EXPECT_EQ(nav()->currentState(), &confirm->object());
  EXPECT_EQ(events().selected(), confirmButtons[0]);

  // With the stack empty the scene is at the front: the play scene has no default button.
  scene().CloseDialog(*confirm, "x");
  EXPECT_EQ(nav()->currentState(), &scene().object());
  EXPECT_EQ(events().selected(), nullptr);
  EXPECT_EQ(events().firstSelected(), nullptr);
}

TEST_F(Navigation, TheLoadingDialogAnnouncesItselfWhenItsButtonShowsOrHides) {
  Start();
  UsePad();
  auto* loading = gm().CreateLoadingDialog(std::string(), "Wait", nullptr);
  ASSERT_NE(loading, nullptr);

  nav()->SetNewStateName(&scene().object());
  loading->SetActiveButton(false);
  EXPECT_EQ(nav()->currentState(), &loading->object());
  EXPECT_TRUE(ActiveButtons(loading->object()).empty());

  nav()->SetNewStateName(&scene().object());
  ASSERT_EQ(events().selected(), nullptr);
  loading->SetActiveButton(true);
  EXPECT_EQ(nav()->currentState(), &loading->object());
  auto buttons = ActiveButtons(loading->object());
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(events().selected(), buttons[0]);
}

TEST_F(Navigation, EnablingTheManagerPutsTheSavedMappingInForce) {
  using Mapping = std::vector<std::pair<std::string, std::vector<std::string>>>;
  WriteText(ActiveController::savedMappingFile(), R"({"BTN_A": "X,Y", "BTN_B": "L1"})");
  ActiveController::mappingData.clear();
  StartMenu("Game");
  EXPECT_EQ(ActiveController::mappingData, (Mapping{{"BTN_A", {"X", "Y"}}, {"BTN_B", {"L1"}}}));

  // Every enable reads it again.
  WriteText(ActiveController::savedMappingFile(), R"({"BTN_START": "R1"})");
  gm().SetEnabled(false);
  gm().SetEnabled(true);
  EXPECT_EQ(ActiveController::mappingData, (Mapping{{"BTN_START", {"R1"}}}));

  // Without a saved file the packaged default is in force.
  std::filesystem::remove(ActiveController::savedMappingFile());
  gm().SetEnabled(false);
  gm().SetEnabled(true);
  Mapping afterEnable = ActiveController::mappingData;
  ASSERT_TRUE(ActiveController::LoadMappingData(true).ok());
  EXPECT_FALSE(afterEnable.empty());
  EXPECT_EQ(afterEnable, ActiveController::mappingData);
}

TEST_F(Navigation, EveryDialogTheAppCanOpenSelectsAButtonForThePadFromThePackagedTable) {
  RegisterConsentTemplates();
  RegisterRewardTemplates();
  RegisterGridPromoTemplates();
  RegisterInputTemplates();
  RegisterMenuTemplates();
  RegisterNetplayTemplates();
  RegisterBackendTemplates();
  RegisterEngagementTemplates();
  Start();
  UsePad();
  int dialogs = 0;
  for (const std::string& name : TemplateRegistry::Names()) {
    engine::Object& holder = scene().canvasObject()->AddChild(name);
    holder.rect().Fill();
    (*TemplateRegistry::Find(name))(holder);
    // Placements that are no dialogs are registered too; the opener refuses them.
    if (holder.Get<BaseGameDialog>() && !ActiveButtons(holder).empty()) {
      ++dialogs;
      events().SetSelected(nullptr);
      nav()->SetNewStateName(&holder);
      engine::Object* selected = events().selected();
      EXPECT_NE(selected, nullptr) << name << " has no first selection";
      if (selected) {
        EXPECT_TRUE(selected->IsChildOf(holder)) << name;
      }
    }
    engine::Object::Destroy(holder);
    rt.Frame();
  }
  EXPECT_GE(dialogs, 30);
}

}  // namespace
}  // namespace tw::test
