// The phone platform's game service (its achievements list) behind one interface: the phone
// build plugs its service in, the desktop build has none. Completions come on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class GameService {
 public:
  virtual ~GameService() = default;
  // Reports `progress` (0..100) of the achievement `id`; `done` says whether the service took it.
  virtual void reportProgress(const std::string& id, double progress, std::function<void(bool ok)> done) = 0;
  // Opens the service's own achievements screen.
  virtual void showAchievements() = 0;
  virtual void dump(Json& out) const;
};

// The desktop's: nothing is reported, nothing opens.
class NoGameService : public GameService {
 public:
  void reportProgress(const std::string&, double, std::function<void(bool)>) override {}
  void showAchievements() override {}
};

// Takes every report at once and remembers it; stands in for the phone's service in tests and
// in `--platform android` runs on the desktop.
class RecordingGameService : public GameService {
 public:
  struct Report {
    std::string id;
    double progress;
  };
  void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) override;
  void showAchievements() override { ++screens_; }
  void dump(Json& out) const override;

  const std::vector<Report>& reports() const { return reports_; }
  int screens() const { return screens_; }

 private:
  std::vector<Report> reports_;
  int screens_ = 0;
};

class GameServices {
 public:
  // The service in use; the desktop's until a build or a test installs another.
  static GameService& service();
  // Null puts the desktop's back.
  static void setService(std::unique_ptr<GameService> service);
};

}  // namespace engine
