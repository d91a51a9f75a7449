// The advertisement wrapper: on the phone build it keeps one interstitial and one rewarded
// advertisement loaded and shows the rewarded one to revive a lost run. The desktop build never
// touches the network.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Advertisement;
}

namespace game {

// Lives for one battle scene.
class AdsManager : public engine::Component {
 public:
  static AdsManager* Instance;

  // The network's ad units; settings of the publisher's account, set by the scene.
  std::string interstitialId;
  std::string rewardId;
  std::shared_ptr<engine::Advertisement> interstitial;
  std::shared_ptr<engine::Advertisement> rewardedAd;
  // The network answered the initialisation with a status.
  bool initialised = false;
  // The shown rewarded advertisement was watched to its end.
  bool rewardEarned = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Forgets the held interstitial and requests a new one; a failed load leaves none.
  void LoadInterstitialAd();
  // Releases the held rewarded advertisement and requests a new one.
  void LoadRewardedAd();
  void ShowInterstitialAd();
  void ShowRewardedAd();
  // Shows the rewarded advertisement; a reward earned revives the run when it closes, and the
  // next one is requested. Without one ready, or closed early: logged, one requested, the run
  // stays lost.
  void respawnForAd();

 private:
  void showRewarded(bool revive);
  // Callbacks that come after this wrapper is gone find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
