#include <gtest/gtest.h>

#include "playscene/PlaySceneFixture.h"

namespace {

using tw::ConsoleState;
using tw::engine::Key;

class Journey : public tw::test::PlayScene {
 protected:
  // Player one's pad in the console's system area: one byte a key, "right" the twelfth.
  static constexpr uint32_t kRightAddress = 0xFFB108 + 11;
};

// Plays the real scene on the real core: the console's own memory shows that a key reached the
// game and that rewind took it back in time.
TEST_F(Journey, PlayPauseResumeBackgroundAndRewind) {
  Play();
  RunFor(0.5);
  ASSERT_EQ(driver().State(), ConsoleState::Playing);
  // A held arrow reaches the console's pad register, and letting go clears it.
  EXPECT_EQ(driver().GetByteAtAddress(kRightAddress), 0);
  input.HandleKey({Key::Right, true, false});
  RunFor(0.3);
  EXPECT_NE(driver().GetByteAtAddress(kRightAddress), 0);
  input.HandleKey({Key::Right, false, false});
  RunFor(0.3);
  EXPECT_EQ(driver().GetByteAtAddress(kRightAddress), 0);

  // Paused, the console's clock stands still; resumed, it runs on.
  Tap("PauseButton");
  uint32_t paused = ConsoleFrame();
  RunFor(0.3);
  EXPECT_EQ(ConsoleFrame(), paused);
  Tap("Resume");
  RunFor(0.3);
  EXPECT_GT(ConsoleFrame(), paused);

  // The background notice opens the pause menu and stops the console.
  rt->NotifyApplicationPause(true);
  uint32_t away = ConsoleFrame();
  RunFor(0.3);
  EXPECT_EQ(ConsoleFrame(), away);
  rt->NotifyApplicationPause(false);
  RunFor(0.2);
  ASSERT_EQ(Stack(), std::vector<std::string>{"DialogPause"});
  Tap("Resume");

  // Thirty seconds of play unlock rewind; accepting it goes back in the console's own time. A
  // slow machine (a sanitizer build) runs the console behind real time, hence the wide bound.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!rewind().m_CanRewind && std::chrono::steady_clock::now() < end) RunFor(0.25);
  ASSERT_TRUE(rewind().m_CanRewind);
  uint32_t before = ConsoleFrame();
  Tap("RewindButton");
  ASSERT_EQ(Stack(), std::vector<std::string>{"Dialog2Buttons"});
  Tap("Positive", 0);
  ASSERT_TRUE(driver().isPlayingRewindVideo());
  for (int i = 0; i < 4000 && driver().isPlayingRewindVideo(); ++i) rt.Frame();
  EXPECT_FALSE(driver().isPlayingRewindVideo());
  EXPECT_LT(ConsoleFrame(), before);
  EXPECT_EQ(driver().State(), ConsoleState::Playing);
  uint32_t after = ConsoleFrame();
  RunFor(0.3);
  EXPECT_GT(ConsoleFrame(), after);
}

// Each session starts and ends the core, its thread and the whole scene; under the address
// sanitizer a leak in any of them fails the run.
TEST_F(Journey, FiftyPlaySessionsInARow) {
  for (int i = 0; i < 50; ++i) {
    Play();
    ASSERT_EQ(driver().State(), ConsoleState::Playing) << i;
    ASSERT_TRUE(rt->scenes().LoadScene("MainMenu"));
    rt.Frame();
  }
  EXPECT_EQ(rt->scenes().FindObjectOfType<tw::CindralManager>(), nullptr);
}

}  // namespace
