// The pause menu's options open the settings list with the rows that make sense in play.
#include <gtest/gtest.h>

#include "menu/settings/DialogSettings.h"
#include "menu/views/MenuViews.h"
#include "playscene/PlaySceneFixture.h"

namespace tw::test {
namespace {

using T = EnumCollection::SettingsType;

class PauseSettings : public PlayScene {};

TEST_F(PauseSettings, TheOptionsOpenSoundPictureAndControlsOnly) {
  RegisterMenuTemplates();
  Play();
  Tap("PauseButton");
  ASSERT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
  Tap("Options");
  ASSERT_EQ(Stack(), (std::vector<std::string>{"DialogPause", "DialogSettings"}));
  auto* settings = dynamic_cast<DialogSettings*>(Top());
  ASSERT_NE(settings, nullptr);
  auto shown = [&](T type) { return settings->Row(type) && settings->Row(type)->activeSelf(); };
  for (T type : {T::Music, T::GraphicSetting, T::ControlSettings}) EXPECT_TRUE(shown(type));
  for (T type : {T::ChangeAge, T::ZarnShop, T::Information, T::SendMessage, T::Notification,
                 T::InterestBasedAds, T::DeleteAllData})
    EXPECT_FALSE(shown(type)) << static_cast<int>(type);
  // The controls row leads to the touch help, and the back key steps back to the pause menu.
  Tap("ControlSettings");
  EXPECT_EQ(Stack().back(), "DialogControls");
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
}

}  // namespace
}  // namespace tw::test
