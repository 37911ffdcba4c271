/*
 * Starts the menu video, passes pointer events and touch pressure on to listeners, fills in
 * translated texts and colours meshes by height. The video is prepared first, then polled by a
 * task until it can play. A menu item gets a touch id from the shared helper on pointer down,
 * reports pressure under that id while it is held, and drops it on pointer up. The helper reads
 * its touches from the current EventSystem.
 */
#include "menu/MenuWidgets.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "frame/CindralDebug.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void SlideShowController::Start() {
  if (!videoController) return;
  videoController->SetUrl(kVideo);
  videoController->SetLooping(true);
  const auto* gm = GameManager::instance();
  // Without a GameManager the sound setting is unknown and the track stays audible.
  videoController->SetDirectAudioMute(0, gm && !gm->SOUND_ENABLE());
  videoController->Prepare();
  StartTask(PlayWhenPrepared());
}

engine::Task SlideShowController::PlayWhenPrepared() {
  // Check k comes k seconds after the start, however the frames fall.
  const double start = engine::Runtime::Get().time().time;
  for (int check = 0; check < kChecks; ++check) {
    if (!videoController) co_return;
    if (videoController->isPrepared()) {
      videoController->Play();
      co_return;
    }
    // No wait follows the last check, so a video still unprepared at 14 s is given up and never
    // played.
    if (check + 1 == kChecks) break;
    // Measured from the start, so delays don't add up: if check 3 runs at 3.2 s, the wait is 0.8
    // s.
    const double wait = start + check + 1 - engine::Runtime::Get().time().time;
    co_await engine::Seconds(wait);
  }
}

void SlideShowController::SetIsEnable(bool enable) {
  isEnable_ = enable;
  if (enable && mainMenuFadeInAnimator) mainMenuFadeInAnimator->Stop();
}

void SlideShowItem::OnPointerEvent(PointerEvent evt, engine::PointerEventData& data) {
  if (evt == PointerEvent::UP) {
    // Raised before the id is cleared, so listeners learn which touch ended; itemClicked below
    // already sees -1. The id passed is -1 if no touch was being tracked.
    onDeepTouchReleased.Raise(*this, current3DTouchID);
    current3DTouchID = -1;
  } else if (evt == PointerEvent::DOWN) {
    auto* helper = TouchPressureHelper::Instance();
    current3DTouchID = helper ? helper->getTouchID(data.pointerId) : -1;
  }
  itemClicked.Raise(*this, evt, data);
}

void SlideShowItem::Update() {
  // Id 0 is a valid touch; only negative ids mean none.
  if (current3DTouchID < 0) return;
  auto* helper = TouchPressureHelper::Instance();
  if (!helper || !helper->touchPressureSupported()) return;
  onDeepTouch.Raise(
      *this, current3DTouchID,
      helper->getPressure(current3DTouchID) / helper->getMaximumPossiblePressure(current3DTouchID));
}

// Null without a runtime or, when no helper is found, without an active scene, so callers must
// test the result.
TouchPressureHelper* TouchPressureHelper::Instance() {
  if (!engine::Runtime::Exists()) return nullptr;
  auto& scenes = engine::Runtime::Get().scenes();
  if (auto* found = scenes.FindObjectOfType<TouchPressureHelper>(true)) return found;
  engine::Scene* scene = scenes.activeScene();
  if (!scene) return nullptr;
  return &scene->CreateRoot("TouchPressureHelper").Add<TouchPressureHelper>();
}

bool TouchPressureHelper::touchPressureSupported() const {
  const auto* events = engine::EventSystem::current();
  return events && events->touchPressureSeen();
}

int32_t TouchPressureHelper::getTouchID(int32_t pointerID) const {
  const auto* events = engine::EventSystem::current();
  return events && events->IsPointerActive(pointerID) ? pointerID : -1;
}

bool TouchPressureHelper::isPressed(int32_t pointerID) const { return getTouchID(pointerID) >= 0; }

float TouchPressureHelper::getPressure(int32_t pointerID) const {
  const auto* events = engine::EventSystem::current();
  // An inactive pointer reads as full pressure, not zero.
  return events && events->IsPointerActive(pointerID) ? events->PointerPressure(pointerID) : 1.0f;
}

float TouchPressureHelper::getMaximumPossiblePressure(int32_t /*pointerID*/) const {
  return 1.0f;  // the screen reports pressure as 0..1
}

void TouchPressureHelper::touch3DVibrate(float /*value*/) { CindralDebug::Log("DEVICE VIBRATE"); }

void LocalizedText::LocalizeText(const std::string& key) {
  if (key.empty()) {
    CindralDebug::LogError("LocalizedText on ", object().name(), " has no key");
    return;
  }
  // A text assigned beforehand wins; otherwise the one on this object is looked up and kept.
  if (!text) text = engine::Ref<engine::Text>(object().Get<engine::Text>());
  if (!text) {
    CindralDebug::LogError("LocalizedText on ", object().name(), " has no text to fill");
    return;
  }
  text->SetText(Utility::MyLocalizationManager::LoadKey(key));
}

void Gradient::ModifyMesh(std::vector<engine::MeshPoint>& vertices) {
  if (!isActiveAndEnabled() || vertices.empty()) return;
  const auto [low, high] =
      std::minmax_element(vertices.begin(), vertices.end(),
                          [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
  const float lowest = low->position.y, span = high->position.y - lowest;
  auto channel = [](uint8_t bottom, uint8_t top, float t) {
    return static_cast<uint8_t>(bottom + (static_cast<int>(top) - bottom) * t);
  };
  for (auto& v : vertices) {
    // For heights 10 to 30, a vertex at 15 gets t = 0.25; from black to white each colour channel
    // is then 63, the fraction being cut off. A flat mesh would divide by zero, hence the fixed
    // 0.5.
    const float t = span > 0 ? std::clamp((v.position.y - lowest) / span, 0.0f, 1.0f) : 0.5f;
    v.color = {channel(bottomColor.r, topColor.r, t), channel(bottomColor.g, topColor.g, t),
               channel(bottomColor.b, topColor.b, t), channel(bottomColor.a, topColor.a, t)};
  }
}

}  // namespace tw
