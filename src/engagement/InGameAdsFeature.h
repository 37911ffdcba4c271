// The scene component that would hold the reward behaviour of the running title and run its two
// watches (the end of each level, the easier first level) as tasks. Init creates the base
// behaviour, whose operations are empty; nothing in this build calls Init. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

class CindralManager;
class InGameAdsBehaviour;
class SomethingHere;

class InGameAdsFeature : public engine::Component {
 public:
  InGameAdsFeature();
  ~InGameAdsFeature() override;

  void Init(CindralManager* driver);
  // Takes `behaviour` in place of the current one and initialises it with `driver`; how a
  // title's own behaviour would come in.
  void Init(std::unique_ptr<InGameAdsBehaviour> behaviour, CindralManager* driver);
  // The behaviour's reward buttons; empty without a behaviour.
  [[nodiscard]] std::string GetConfigButtons() const;
  void OnButtonClick(int position);
  void StartEventShowInterstitialAdsOnEndLevel();
  void StopEventShowInterstitialAdsOnEndLevel();
  void StartEventSetEasyLevelOnLaunchGame();
  void StopEventSetEasyLevelOnLaunchGame();
  [[nodiscard]] bool IsAlreadyShowInterstitialAdsOnEndLevel() const;

  [[nodiscard]] InGameAdsBehaviour* behaviour() const { return inGameAdsBehaviour.get(); }

  // Each watch runs on a host of its own, so that one stops without the other.
  engine::Ref<SomethingHere> showInterstitialAdsOnEndLevelTask;
  engine::Ref<SomethingHere> setEasyLevelOnLaunchGameTask;
  std::unique_ptr<InGameAdsBehaviour> inGameAdsBehaviour;

 private:
  SomethingHere& Host(engine::Ref<SomethingHere>& host);
};

}  // namespace tw
