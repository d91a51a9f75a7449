// The advertisement network behind one interface: the phone build plugs its network in, the
// desktop build has none. Every completion and callback comes on the main thread, from inside a
// frame, like the rest of the game's logic: the advertisement wrapper pumps `update` each frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdKind { rewarded, interstitial };

// One advertisement the network has loaded; the network keeps what it needs behind it.
class Advertisement {
 public:
  explicit Advertisement(AdKind kind) : kind_(kind) {}
  virtual ~Advertisement() = default;
  AdKind kind() const { return kind_; }

 private:
  AdKind kind_;
};

class AdService {
 public:
  // `ad` on success; null and a message when the load failed.
  using LoadDone = std::function<void(std::shared_ptr<Advertisement> ad, const std::string& error)>;

  virtual ~AdService() = default;
  // `initialised` false when the network reported no status.
  virtual void initialise(std::function<void(bool initialised)> done) = 0;
  virtual void load(AdKind kind, const std::string& unitId, LoadDone done) = 0;
  virtual bool canShow(const Advertisement& ad) const = 0;
  // `onReward` when the viewer earned the reward (rewarded ones only), `onClosed` when the
  // advertisement is gone from the screen, earned or not.
  virtual void show(Advertisement& ad, std::function<void()> onReward, std::function<void()> onClosed) = 0;
  // Releases what the network holds for a loaded advertisement that is no longer wanted.
  virtual void destroy(Advertisement& /*ad*/) {}
  // Runs the completions that are due; `unscaledSeconds` of real frame time have passed.
  virtual void update(float /*unscaledSeconds*/) {}
};

// The desktop has no advertisement network: every load fails and nothing is ever shown.
class NoAdService : public AdService {
 public:
  void initialise(std::function<void(bool)> done) override;
  void load(AdKind kind, const std::string& unitId, LoadDone done) override;
  bool canShow(const Advertisement&) const override { return false; }
  void show(Advertisement&, std::function<void()>, std::function<void()>) override {}
};

// A stand-in network for scripted runs and tests: loads complete after a second (or fail), and a
// shown advertisement closes after two seconds with the reward or after one without it.
class FakeAdService : public AdService {
 public:
  enum class Mode { earned, early, fail };
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kWatchedSeconds = 2.0f;
  static constexpr float kClosedEarlySeconds = 1.0f;

  explicit FakeAdService(Mode mode) : mode_(mode) {}
  void initialise(std::function<void(bool)> done) override;
  void load(AdKind kind, const std::string& unitId, LoadDone done) override;
  bool canShow(const Advertisement& ad) const override;
  void show(Advertisement& ad, std::function<void()> onReward, std::function<void()> onClosed) override;
  void destroy(Advertisement& ad) override;
  void update(float unscaledSeconds) override;

  int destroyed() const { return destroyed_; }

 private:
  struct Pending {
    float secondsLeft;
    std::function<void()> run;
  };
  Mode mode_;
  std::vector<Pending> pending_;
  const Advertisement* showing_ = nullptr;
  int destroyed_ = 0;
};

class Ads {
 public:
  // The network in use; the desktop's until a build or a test installs another.
  static AdService& service();
  // Null puts the desktop's back.
  static void setService(std::unique_ptr<AdService> service);
};

}  // namespace engine
