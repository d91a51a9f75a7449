/*
 * Keeps the single advertisement service in use and implements two: one that refuses loads at
 * once, and one that plays out loads and showings on a timer. The timed one only queues work in
 * load and show; update counts it down and runs the callbacks.
 */
#include "engine/platform/advertisements.h"

namespace engine {

namespace {

std::unique_ptr<AdService>& installed() {
  // Built on the first call, so it is ready whenever it is asked for, and setService never leaves
  // it null.
  static std::unique_ptr<AdService> service = std::make_unique<NoAdService>();
  return service;
}

}  // namespace

void NoAdService::initialise(std::function<void(bool)> done) {
  if (done) done(false);
}

void NoAdService::load(AdKind, const std::string&, LoadDone done) {
  if (done) done(nullptr, "this build has no advertisement network");
}

void FakeAdService::initialise(std::function<void(bool)> done) {
  if (done) done(true);
}

void FakeAdService::load(AdKind kind, const std::string&, LoadDone done) {
  if (!done) return;
  const bool fails = mode_ == Mode::fail;
  // Failures wait as long as successes, so the caller never hears back from inside load.
  pending_.push_back({kLoadSeconds, [kind, fails, done = std::move(done)] {
                        if (fails) {
                          done(nullptr, "the stand-in network has no advertisement");
                        } else {
                          done(std::make_shared<Advertisement>(kind), "");
                        }
                      }});
}

bool FakeAdService::canShow(const Advertisement& ad) const { return showing_ != &ad; }

void FakeAdService::show(Advertisement& ad, std::function<void()> onReward, std::function<void()> onClosed) {
  showing_ = &ad;
  const bool earned = mode_ == Mode::earned;
  const float seconds = earned ? kWatchedSeconds : kClosedEarlySeconds;
  pending_.push_back({seconds, [this, earned, onReward = std::move(onReward), onClosed = std::move(onClosed)] {
                        // Cleared before the callbacks, so either of them may show the same
                        // advertisement again; the reward comes before the close.
                        showing_ = nullptr;
                        if (earned && onReward) onReward();
                        if (onClosed) onClosed();
                      }});
}

void FakeAdService::destroy(Advertisement& ad) {
  if (showing_ == &ad) showing_ = nullptr;
  ++destroyed_;
}

void FakeAdService::update(float unscaledSeconds) {
  // A completion may ask for more (a closed advertisement requests the next): those wait for
  // their own time.
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->secondsLeft -= unscaledSeconds;
    // The small tolerance absorbs rounding left by summing frame times.
    if (it->secondsLeft <= 1e-6f) {
      due.push_back(std::move(it->run));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Run only after the loop, since a callback that queues more work could invalidate its iterator.
  for (auto& run : due) run();
}

AdService& Ads::service() { return *installed(); }

void Ads::setService(std::unique_ptr<AdService> service) {
  // The replaced service is destroyed here, so references obtained earlier from service() no
  // longer hold.
  installed() = service ? std::move(service) : std::make_unique<NoAdService>();
}

}  // namespace engine
