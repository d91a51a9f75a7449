// Stand-ins for the outside world of the menu's screens: a time service that answers what the
// test says (or holds its answer), and a store whose deliveries the test controls.
#pragma once

#include <string>
#include <vector>

#include "engine/net/https.h"
#include "engine/platform/store.h"

namespace testsupport {

class FakeHttp : public engine::HttpClient {
 public:
  engine::HttpReply next;
  // Requests stay pending until the test finishes them.
  bool hold = false;
  std::vector<std::string> urls;
  std::vector<engine::HttpRequest> held;

  engine::HttpRequest get(const std::string& url, double) override {
    urls.push_back(url);
    if (hold) {
      held.push_back(engine::pendingRequest());
      return held.back();
    }
    return engine::finishedRequest(next);
  }
  void waitForAll() override {}
};

// The time service's reply for `dateTime`.
engine::HttpReply timeReply(const std::string& dateTime);

// A store that hands a purchase over only when the test says, and can lose its `finish` as a
// crash between the grant and the finish would.
class FakeStore : public engine::Store {
 public:
  bool loseFinish = false;
  std::vector<engine::Purchase> unfinished;
  std::vector<std::string> finished;

  bool available() const override { return true; }
  std::vector<std::string> products() const override { return {}; }
  void buy(const std::string& product) override;
  void finish(const std::string& id) override;
  void setListener(Listener l) override;
  const char* kind() const override { return "fake"; }
  // Hands every unfinished purchase to the listener.
  void deliver();

 private:
  Listener listener_;
  int next_ = 1;
};

}  // namespace testsupport
