/*
 * Builds time replies and keeps a purchase queue that a test steps by hand. Buying only queues a
 * purchase; it reaches the listener through deliver or when a listener is set.
 */
#include "support/fakeServices.h"

#include <algorithm>

#include "engine/core/log.h"

namespace testsupport {

engine::HttpReply timeReply(const std::string& dateTime) {
  engine::HttpReply r;
  r.ok = true;
  r.status = 200;
  r.body = "{\"year\":2025,\"dateTime\":\"" + dateTime + "\",\"timeZone\":\"UTC\"}";
  return r;
}

void FakeStore::buy(const std::string& product) {
  unfinished.push_back({product, engine::cat("t", next_++), engine::PurchaseResult::completed});
}

void FakeStore::finish(const std::string& id) {
  finished.push_back(id);
  // The id is recorded even so, but the purchase stays queued and the next deliver hands it over
  // again.
  if (loseFinish) return;
  std::erase_if(unfinished, [&](const engine::Purchase& p) { return p.transactionId == id; });
}

void FakeStore::setListener(Listener l) {
  listener_ = std::move(l);
  if (listener_) deliver();
}

void FakeStore::deliver() {
  // Iterates over a copy, because a listener that calls finish erases from unfinished during the
  // loop.
  const std::vector<engine::Purchase> pending = unfinished;
  for (const engine::Purchase& p : pending) {
    if (listener_) listener_(p);
  }
}

}  // namespace testsupport
