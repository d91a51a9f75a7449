/*
 * Keeps the one installed store and implements the two desktop stores: one refuses each purchase,
 * the other completes it inside buy() and holds it as unfinished until finish() gets its
 * transaction id.
 */
#include "engine/platform/store.h"

#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<Store>& installed() {
  static std::unique_ptr<Store> store = std::make_unique<NoStore>();
  return store;
}

}  // namespace

void NoStore::buy(const std::string& product) {
  logWarning(cat("No store on this platform: '", product, "' cannot be bought"));
  if (listener_) listener_({product, "", PurchaseResult::failed});
}

void SandboxStore::buy(const std::string& product) {
  Purchase p{product, cat("sandbox-", next_++), PurchaseResult::completed};
  // Kept before the listener runs, so a finish() from inside the callback finds it; `p` is a
  // separate copy and outlives that erase.
  unfinished_.push_back(p);
  if (listener_) listener_(p);
}

void SandboxStore::finish(const std::string& transactionId) {
  std::erase_if(unfinished_, [&](const Purchase& p) { return p.transactionId == transactionId; });
}

void SandboxStore::setListener(Listener listener) {
  listener_ = std::move(listener);
  // Clearing the listener delivers nothing; the purchases wait in `unfinished_` for the next one.
  if (!listener_) return;
  // A copy: the listener finishes what it grants.
  const std::vector<Purchase> pending = unfinished_;
  for (const Purchase& p : pending) listener_(p);
}

Store& Stores::store() { return *installed(); }

void Stores::setStore(std::unique_ptr<Store> store) {
  installed() = store ? std::move(store) : std::make_unique<NoStore>();
}

}  // namespace engine
