#include "game/platform/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/time.h"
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
  std::weak_ptr<bool> alive = alive_;
  engine::Ads::service().initialise([this, alive](bool ok) {
    if (alive.expired()) return;
    initialised = ok;
    if (ok) {
      engine::log("Advertisements initialised");
    } else {
      engine::logError("Advertisements did not initialise");
    }
  });
  LoadInterstitialAd();
  LoadRewardedAd();
}

void AdsManager::Update() {
  if (engine::Platform::isPc()) return;
  engine::Ads::service().update(engine::Time::unscaledDeltaTime());
}

void AdsManager::LoadInterstitialAd() {
  engine::AdService& ads = engine::Ads::service();
  if (interstitial) {
    ads.destroy(*interstitial);
    interstitial.reset();
  }
  std::weak_ptr<bool> alive = alive_;
  ads.load(engine::AdKind::interstitial, interstitialId,
           [this, alive](std::shared_ptr<engine::Advertisement> ad, const std::string& error) {
             if (alive.expired()) return;
             if (!ad) {
               engine::logWarning("Interstitial ad failed to load: " + error);
               return;
             }
             interstitial = std::move(ad);
           });
}

void AdsManager::LoadRewardedAd() {
  engine::AdService& ads = engine::Ads::service();
  // A new request replaces the held advertisement; the network gets the old one back.
  if (rewardedAd) {
    ads.destroy(*rewardedAd);
    rewardedAd.reset();
  }
  std::weak_ptr<bool> alive = alive_;
  ads.load(engine::AdKind::rewarded, rewardId,
           [this, alive](std::shared_ptr<engine::Advertisement> ad, const std::string& error) {
             if (alive.expired()) return;
             if (!ad) {
               engine::logWarning("Rewarded ad failed to load: " + error);
               return;
             }
             rewardedAd = std::move(ad);
           });
}

void AdsManager::ShowInterstitialAd() {
  engine::AdService& ads = engine::Ads::service();
  if (!interstitial || !ads.canShow(*interstitial)) {
    engine::logError("Interstitial ad is not ready yet.");
    LoadInterstitialAd();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ads.show(*interstitial, {}, [this, alive] {
    if (!alive.expired()) LoadInterstitialAd();
  });
}

void AdsManager::ShowRewardedAd() { showRewarded(false); }

void AdsManager::respawnForAd() { showRewarded(true); }

void AdsManager::showRewarded(bool revive) {
  engine::AdService& ads = engine::Ads::service();
  if (!rewardedAd || !ads.canShow(*rewardedAd)) {
    engine::logError("Rewarded ad is not ready yet.");
    LoadRewardedAd();
    return;
  }
  rewardEarned = false;
  std::weak_ptr<bool> alive = alive_;
  ads.show(
      *rewardedAd,
      [this, alive] {
        if (!alive.expired()) rewardEarned = true;
      },
      [this, alive, revive] {
        if (alive.expired()) return;
        // Closing the advertisement before its end earns nothing, and a reward not earned
        // revives nothing: the defeat screen stays for another try.
        if (revive) {
          if (rewardEarned && gameOverScreen::Instance) {
            gameOverScreen::Instance->Respawn();
          } else if (!rewardEarned) {
            engine::logWarning("The rewarded ad was closed before its end; the run stays lost");
          }
        }
        LoadRewardedAd();
      });
}

void AdsManager::dumpFields(engine::Json& out) const {
  out["enabled"] = enabled();
  out["initialised"] = initialised;
  out["rewardId"] = rewardId;
  out["interstitial"] = interstitial != nullptr;
  out["rewardedAd"] = rewardedAd != nullptr;
  out["rewardEarned"] = rewardEarned;
}

}  // namespace game
