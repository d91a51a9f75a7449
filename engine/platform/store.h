// The in-app purchase store behind one interface: the phone build plugs its store in here; the
// desktop sells nothing. Completions come on the main thread, from inside a frame. A purchase
// that was never finished is handed over again when the next listener is set (the store keeps
// it until `finish`), so a grant lost to a crash is delivered again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

enum class PurchaseResult { completed, failed, cancelled };

struct Purchase {
  std::string product;
  std::string transactionId;
  PurchaseResult result = PurchaseResult::failed;
};

class Store {
 public:
  using Listener = std::function<void(const Purchase&)>;
  virtual ~Store() = default;
  // Whether purchases can be made at all.
  virtual bool available() const = 0;
  virtual std::vector<std::string> products() const = 0;
  virtual void buy(const std::string& product) = 0;
  // Ends a completed transaction: it is not handed over again.
  virtual void finish(const std::string& transactionId) = 0;
  // One listener at a time; unfinished purchases go to it at once.
  virtual void setListener(Listener listener) = 0;
  virtual const char* kind() const = 0;
};

// The desktop's: no products; a purchase fails.
class NoStore : public Store {
 public:
  bool available() const override { return false; }
  std::vector<std::string> products() const override { return {}; }
  void buy(const std::string& product) override;
  void finish(const std::string&) override {}
  void setListener(Listener listener) override { listener_ = std::move(listener); }
  const char* kind() const override { return "none"; }

 private:
  Listener listener_;
};

// Every purchase of any product completes at once and costs nothing; for trying the shop on the
// desktop.
class SandboxStore : public Store {
 public:
  bool available() const override { return true; }
  std::vector<std::string> products() const override { return products_; }
  void buy(const std::string& product) override;
  void finish(const std::string& transactionId) override;
  void setListener(Listener listener) override;
  const char* kind() const override { return "sandbox"; }

  void setProducts(std::vector<std::string> products) { products_ = std::move(products); }
  const std::vector<Purchase>& unfinished() const { return unfinished_; }

 private:
  std::vector<std::string> products_;
  std::vector<Purchase> unfinished_;
  Listener listener_;
  int next_ = 1;
};

class Stores {
 public:
  static Store& store();
  // Null puts the desktop's back.
  static void setStore(std::unique_ptr<Store> store);
};

}  // namespace engine
