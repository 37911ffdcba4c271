// The rewind control of the play scene in single play: a button beside the picture with a
// shrinking circle for the cooldown. The cooldown (twice the rewind history, 30 s) counts only
// while the session plays; once it is over, a tap pauses play and asks for confirmation; yes plays
// the recorded history back and resumes from where it ends, no goes on playing. It is part of the
// scene's template, never on the dialog stack. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Button;
class Text;
}  // namespace engine
class CindralManager;
class CooldownCircle;
class Dialog2Buttons;

class DialogRewind : public BaseGameDialog {
 public:
  static constexpr const char* kRewindCountKey = "key_rewindCount";

  engine::Ref<engine::Text> m_TextCooldown;
  float m_TimeCooldownMax = 10;
  engine::Ref<engine::Button> rewindButton;
  engine::Ref<CooldownCircle> m_CooldownObject;
  float m_TimeCooldown = 0;
  bool m_CanRewind = false;
  engine::Ref<CindralManager> m_cindralManager;
  float angleStep = 1;
  float m_CircleRadius = 38;
  engine::Ref<Dialog2Buttons> confirmDialog;
  int32_t rewindCount = 0;

  void OnRewindButtonClicked(const std::string& data);
  void OnRewindButtonTapped() { OnRewindButtonClicked({}); }
  void SetCooldownCircleVisibility(bool isVisible);
  void SetRewindButtonVisibility(bool isVisible);
  void Setup(CindralManager* manager);
  void MakeCircle(int num);
  void Rewind(const std::string& data);
  void OnRewindNo(const std::string& data);

  // The label for a remaining time: "00:30s", "01:35s", "00:09s".
  [[nodiscard]] static std::string CooldownLabel(float remaining);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnUpdateDialog() override;

 private:
  [[nodiscard]] engine::Vec2 Rotated(engine::Vec2 p) const;
  void Seed();

  std::vector<engine::Vec2> vertexList;
  std::vector<int> triangleList;
  float cos_ = 1, sin_ = 0;
  int shownSeconds_ = -1;
  int shownCircle_ = -1;  // the segment count the circle shows, -1 when hidden or not built
  bool shownReady_ = false;
};

}  // namespace tw
