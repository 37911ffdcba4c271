/*
 * Counts down to the next rewind, draws the time left as a label and a shrinking pie, and leads a
 * tap through confirmation to playback. OnUpdateDialog drives the countdown each time it runs and
 * sets m_CanRewind when it ends; only Rewind clears the flag and starts the count again. Start
 * must run before the first circle is drawn, because it computes the rotation and seeds the vertex
 * list that MakeCircle extends.
 */
#include "emulation/DialogRewind.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "emulation/CindralManager.h"
#include "emulation/CooldownCircle.h"
#include "emulation/PlayGameScene.h"
#include "emulation/Prefs.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Dialog2Buttons.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using Utility::MyLocalizationManager;

namespace {
PlayGameScene* PlayScene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->PlayGameScene() : nullptr;
}
}  // namespace

std::string DialogRewind::CooldownLabel(float remaining) {
  // The fraction is cut off, not rounded: 95.7 becomes 95, which is 1 minute and 35 seconds and
  // gives "01:35s".
  int w = static_cast<int>(remaining);
  int minutes = w / 60, seconds = w % 60;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%d:%s%ds", minutes <= 9 ? "0" : "", minutes,
                seconds <= 9 ? "0" : "", seconds);
  return buffer;
}

void DialogRewind::OnEnable() {
  m_TimeCooldownMax = 2.f * static_cast<float>(GameConfigs::rewindDuration);
  m_TimeCooldown = m_TimeCooldownMax;
}

// Turns a point about the origin by angleStep degrees, with the sine and cosine that Start
// computed once.
engine::Vec2 DialogRewind::Rotated(engine::Vec2 p) const {
  return {p.x * cos_ - p.y * sin_, p.x * sin_ + p.y * cos_};
}

void DialogRewind::Seed() {
  vertexList.clear();
  triangleList.clear();
  // Vertex 0 is the centre and the next two are the first rim points; MakeCircle needs all three
  // before it can add a triangle.
  vertexList.push_back({0, 0});
  vertexList.push_back({0, m_CircleRadius});
  vertexList.push_back(Rotated(vertexList[1]));
}

void DialogRewind::Start() {
  float radians = angleStep * 3.14159265f / 180.f;
  cos_ = std::cos(radians);
  sin_ = std::sin(radians);
  // A full circle of 360 steps needs 362 vertices and 1,077 indices, so neither list has to grow
  // during play.
  vertexList.reserve(400);
  triangleList.reserve(1200);
  Seed();
  m_TimeCooldown = m_TimeCooldownMax;
  if (m_TextCooldown) m_TextCooldown->object().SetActive(false);
  rewindCount = Prefs::GetInt(kRewindCountKey, 0);
}

void DialogRewind::OnUpdateDialog() {
  float dt = static_cast<float>(engine::Runtime::Get().time().deltaTime);
  // Without a manager the time runs on as if the session were playing.
  if (!(m_cindralManager && m_cindralManager->IsPauseGame())) m_TimeCooldown -= dt;
  if (m_TextCooldown) {
    // Only a change of the shown second rewrites the label, so steady play allocates nothing.
    int second = static_cast<int>(m_TimeCooldown);
    bool ready = m_TimeCooldown <= 0;
    if (ready && !shownReady_) {
      m_TextCooldown->SetText("time\nrewind");
    } else if (!ready && second != shownSeconds_) {
      m_TextCooldown->SetText(CooldownLabel(m_TimeCooldown));
    }
    shownSeconds_ = second;
    shownReady_ = ready;
  }
  // The fraction left becomes degrees: 15 s of 30 gives 180, half a circle at the default
  // angleStep of 1.
  MakeCircle(static_cast<int>(m_TimeCooldown / m_TimeCooldownMax * 100.f * 3.6f));
  if (m_TimeCooldown <= 0) m_CanRewind = true;
  if (rewindButton && rewindButton->interactable() != m_CanRewind)
    rewindButton->SetInteractable(m_CanRewind);
}

void DialogRewind::MakeCircle(int num) {
  if (!m_CooldownObject) return;
  if (num < 3) {
    m_CooldownObject->object().SetActive(false);
    // Forgetting the count makes the next visible circle rebuild its geometry, even if the number
    // is the same as before.
    shownCircle_ = -1;
    return;
  }
  m_CooldownObject->object().SetActive(true);
  // The same count is the same picture: a paused cooldown redraws nothing.
  if (num == shownCircle_) return;
  shownCircle_ = num;
  // Each triangle joins the centre to the last two rim points, then a new point is added. A count
  // of 3 gives (0,2,1) and (0,3,2).
  for (int i = 0; i < num - 1; ++i) {
    int n = static_cast<int>(vertexList.size());
    triangleList.push_back(0);
    triangleList.push_back(n - 1);
    triangleList.push_back(n - 2);
    vertexList.push_back(Rotated(vertexList.back()));
  }
  m_CooldownObject->SetGeometry(vertexList, triangleList);
  // Back to the three starting vertices, or the next circle would be added to this one.
  Seed();
}

void DialogRewind::SetCooldownCircleVisibility(bool isVisible) {
  if (m_CooldownObject) m_CooldownObject->SetRendererEnabled(isVisible);
}

void DialogRewind::SetRewindButtonVisibility(bool isVisible) {
  if (rewindButton) rewindButton->SetEnabled(isVisible);
}

void DialogRewind::Setup(CindralManager* manager) { m_cindralManager = manager; }

void DialogRewind::OnRewindButtonClicked(const std::string&) {
  // A confirmation counts as open until its object is gone.
  if (!m_CanRewind || confirmDialog) return;
  // Play stops before the question opens, so each way out has to resume it: Rewind, OnRewindNo, or
  // the fallback at the end.
  if (PlayGameScene* scene = PlayScene()) scene->InterruptGame();
  GameManager* gm = GameManager::instance();
  // With no manager PlayScene() was null as well, so nothing was interrupted and nothing needs
  // resuming.
  if (!gm) return;
  std::string title = MyLocalizationManager::LoadKey("_REWIND_HEADER");
  // The cast matters for non-ASCII titles: toupper is undefined for negative values, which a plain
  // char may hold.
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string content = MyLocalizationManager::LoadKey("_REWIND_CONTENT_PREMIUM");
  if (auto at = content.find("{0}"); at != std::string::npos)
    content.replace(at, 3, std::to_string(GameConfigs::rewindDuration));
  confirmDialog = gm->CreateYesNoDialog(
      CustomData{}, title, content, MyLocalizationManager::LoadKey("_DIALOG_BUTTON_YES"),
      MyLocalizationManager::LoadKey("_DIALOG_BUTTON_NO"),
      engine::Bind(this, &DialogRewind::Rewind), engine::Bind(this, &DialogRewind::OnRewindNo),
      true, true, engine::Bind(this, &DialogRewind::OnRewindNo));
  // Nothing could open (the scene still settling): play goes on.
  if (!confirmDialog) OnRewindNo({});
}

void DialogRewind::Rewind(const std::string&) {
  if (auto* analytics = AnalyticsManager::instance()) {
    using A = AnalyticsManager;
    analytics->SendRewindEvent("af_rewind_premium_ad_view_accepted");
    analytics->sendAppsFlyerContentViewEndEvent(A::EAdType::interstitial, A::AdLocation::rewind);
  }
  ++rewindCount;
  Prefs::SetInt(kRewindCountKey, rewindCount);
  PlayGameScene* scene = PlayScene();
  if (scene) scene->isInterruptedByRewardVideo = false;
  // Both are reset together; with the old time left in place, the next update would allow a rewind
  // again at once.
  m_CanRewind = false;
  m_TimeCooldown = m_TimeCooldownMax;
  if (m_cindralManager) {
    // The scene returns to play before the recorded history starts.
    if (scene) scene->ReturnToGameOnRewind({});
    m_cindralManager->PlayReWindVideo();
    PlaySfx(SFX_ID::POP);
  }
}

// Serves the No button, the close button and a question that could not open. The cooldown is left
// alone, so the rewind stays available.
void DialogRewind::OnRewindNo(const std::string&) {
  if (m_cindralManager)
    if (PlayGameScene* scene = PlayScene()) scene->ReturnToGame({});
  if (auto* analytics = AnalyticsManager::instance())
    analytics->SendRewindEvent("af_rewind_freemium_ad_view_rejected");
}

}  // namespace tw
