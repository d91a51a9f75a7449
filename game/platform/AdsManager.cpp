#include "game/platform/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/platform/advertisements.h"
#include "game/run/gameOverScreen.h"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void AdsManager::OnDestroy() {
  *alive_ = false;
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Start() {
  if (engine::Platform::isPc()) return;
  engine::Ads::service().initialise([](bool initialised) {
    if (initialised) {
      engine::log("Advertisements initialised");
    } else {
      engine::logError("Advertisements did not initialise");
    }
  });
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  std::weak_ptr<bool> alive = alive_;
  engine::Ads::service().load(engine::AdKind::rewarded, rewardId,
                              [this, alive](std::shared_ptr<engine::Advertisement> ad, const std::string& error) {
                                if (alive.expired()) return;
                                if (!ad) {
                                  engine::logWarning("Rewarded ad failed to load: " + error);
                                  return;
                                }
                                rewardedAd = std::move(ad);
                              });
}

void AdsManager::respawnForAd() {
  engine::AdService& ads = engine::Ads::service();
  if (!rewardedAd || !ads.canShow(*rewardedAd)) {
    engine::logError("Rewarded ad is not ready yet.");
    LoadRewardedAd();
    return;
  }
  // Closing the advertisement before its end earns nothing, and a reward not earned revives
  // nothing.
  auto earned = std::make_shared<bool>(false);
  std::weak_ptr<bool> alive = alive_;
  ads.show(
      *rewardedAd, [earned] { *earned = true; },
      [this, alive, earned] {
        if (alive.expired()) return;
        if (*earned && gameOverScreen::Instance) gameOverScreen::Instance->Respawn();
        LoadRewardedAd();
      });
}

void AdsManager::dumpFields(engine::Json& out) const {
  out["rewardId"] = rewardId;
  out["rewardedAd"] = rewardedAd != nullptr;
}

}  // namespace game
