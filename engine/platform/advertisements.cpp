#include "engine/platform/advertisements.h"

namespace engine {

namespace {

std::unique_ptr<AdService>& installed() {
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

AdService& Ads::service() { return *installed(); }

void Ads::setService(std::unique_ptr<AdService> service) {
  installed() = service ? std::move(service) : std::make_unique<NoAdService>();
}

}  // namespace engine
