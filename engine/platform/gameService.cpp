/*
 * Holds the one installed game service, which starts as the do-nothing one, and implements the
 * service that records reports in memory.
 */
#include "engine/platform/gameService.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::unique_ptr<GameService>& installed() {
  static std::unique_ptr<GameService> service = std::make_unique<NoGameService>();
  return service;
}

}  // namespace

void GameService::dump(Json& out) const { out["kind"] = "none"; }

void RecordingGameService::reportProgress(const std::string& id, double progress, std::function<void(bool)> done) {
  // Stored before `done` runs, so the callback already finds its own report in reports().
  reports_.push_back({id, progress});
  if (done) done(true);
}

void RecordingGameService::dump(Json& out) const {
  out["kind"] = "recording";
  Json reports = Json::array();
  for (const Report& r : reports_) reports.push_back({{"id", r.id}, {"progress", r.progress}});
  out["reports"] = std::move(reports);
  out["screens"] = screens_;
}

GameService& GameServices::service() { return *installed(); }

// Destroys the service it replaces, so a reference taken from service() must not be kept across
// this call.
void GameServices::setService(std::unique_ptr<GameService> service) {
  installed() = service ? std::move(service) : std::make_unique<NoGameService>();
}

}  // namespace engine
