// The advertisement wrapper: keeps a rewarded advertisement loaded on the phone build and shows
// it to revive a lost run. The desktop build never touches the network.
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

  // The network's rewarded ad unit; a setting of the publisher's account, set by the scene.
  std::string rewardId;
  // The loaded rewarded advertisement, or none.
  std::shared_ptr<engine::Advertisement> rewardedAd;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

  // Requests a rewarded advertisement; a failed load leaves `rewardedAd` as it was.
  void LoadRewardedAd();
  // Shows the rewarded advertisement; a reward earned revives the run when it closes, and the
  // next one is requested. Without one ready: logged, one requested, the run stays lost.
  void respawnForAd();

 private:
  // Callbacks that come after this wrapper is gone find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
