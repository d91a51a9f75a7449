// The advertisement network behind one interface: the phone build plugs its network in, the
// desktop build has none. Every completion and callback comes on the main thread, from inside a
// frame, like the rest of the game's logic.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
};

// The desktop has no advertisement network: every load fails and nothing is ever shown.
class NoAdService : public AdService {
 public:
  void initialise(std::function<void(bool)> done) override;
  void load(AdKind kind, const std::string& unitId, LoadDone done) override;
  bool canShow(const Advertisement&) const override { return false; }
  void show(Advertisement&, std::function<void()>, std::function<void()>) override {}
};

class Ads {
 public:
  // The network in use; the desktop's until a build or a test installs another.
  static AdService& service();
  // Null puts the desktop's back.
  static void setService(std::unique_ptr<AdService> service);
};

}  // namespace engine
