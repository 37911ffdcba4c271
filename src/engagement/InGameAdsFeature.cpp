/*
 * Owns the title's reward behaviour and runs its two watches, the end-of-level one and the
 * easy-level one, as tasks. Init installs a behaviour, and the configuration, clicks and watches
 * are then forwarded to it. Without one, calls give empty or false results or do nothing.
 */
#include "engagement/InGameAdsFeature.h"

#include "engagement/InGameAdsBehaviour.h"
#include "engagement/SomethingHere.h"
#include "engine/core/Object.h"
#include "frame/CindralDebug.h"

namespace tw {

InGameAdsFeature::InGameAdsFeature() = default;
// Deleting a behaviour through std::unique_ptr needs its complete type, which is included here.
InGameAdsFeature::~InGameAdsFeature() = default;

void InGameAdsFeature::Init(CindralManager* driver) {
  Init(std::make_unique<InGameAdsBehaviour>(), driver);
}

void InGameAdsFeature::Init(std::unique_ptr<InGameAdsBehaviour> behaviour, CindralManager* driver) {
  // The running watches belong to the behaviour that goes.
  StopEventShowInterstitialAdsOnEndLevel();
  StopEventSetEasyLevelOnLaunchGame();
  // Replaces the previous behaviour; a null one leaves the feature without any.
  inGameAdsBehaviour = std::move(behaviour);
  if (inGameAdsBehaviour) inGameAdsBehaviour->Init(driver);
}

std::string InGameAdsFeature::GetConfigButtons() const {
  return inGameAdsBehaviour ? inGameAdsBehaviour->ConfigsButtons : std::string();
}

void InGameAdsFeature::OnButtonClick(int position) {
  CindralDebug::Log("ADS", "reward button " + std::to_string(position));
  if (inGameAdsBehaviour) inGameAdsBehaviour->OnButtonClick(position);
}

// Adds the host component on first use and keeps it for later starts. Each watch has a host of its
// own, because StopAllTasks on a shared one would end the other watch too.
SomethingHere& InGameAdsFeature::Host(engine::Ref<SomethingHere>& host) {
  if (!host) host = &object().Add<SomethingHere>();
  return *host;
}

void InGameAdsFeature::StartEventShowInterstitialAdsOnEndLevel() {
  if (!inGameAdsBehaviour) return;
  SomethingHere& host = Host(showInterstitialAdsOnEndLevelTask);
  // Stopping first makes a repeated start restart the watch instead of running it twice.
  host.StopAllTasks();
  host.StartTask(inGameAdsBehaviour->ShowInterstitialAdsOnEndLevel());
}

void InGameAdsFeature::StopEventShowInterstitialAdsOnEndLevel() {
  if (auto* host = showInterstitialAdsOnEndLevelTask.get()) host->StopAllTasks();
}

void InGameAdsFeature::StartEventSetEasyLevelOnLaunchGame() {
  if (!inGameAdsBehaviour) return;
  SomethingHere& host = Host(setEasyLevelOnLaunchGameTask);
  host.StopAllTasks();
  host.StartTask(inGameAdsBehaviour->SetEasyLevelOnLaunchGame());
}

void InGameAdsFeature::StopEventSetEasyLevelOnLaunchGame() {
  if (auto* host = setEasyLevelOnLaunchGameTask.get()) host->StopAllTasks();
}

bool InGameAdsFeature::IsAlreadyShowInterstitialAdsOnEndLevel() const {
  return inGameAdsBehaviour && inGameAdsBehaviour->IsAlreadyShowAdsForThisLevel;
}

}  // namespace tw
