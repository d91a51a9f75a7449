// A listener on 127.0.0.1 that answers one connection with a canned reply, for the HTTP client
// and the time service of the real binary.
#pragma once

#include <string>
#include <thread>

namespace testsupport {

// Accepts one connection on 127.0.0.1 and answers it with `response` (nothing when empty, until
// the client gives up).
class Listener {
 public:
  explicit Listener(std::string response);
  ~Listener();
  int port() const { return port_; }
  std::string url(const char* scheme = "http") const;

 private:
  int fd_ = -1;
  int port_ = 0;
  std::string response_;
  std::thread thread_;
};

std::string httpResponse(const char* status, const std::string& body);
// A port on 127.0.0.1 that nothing listens on (taken and let go at once).
int freePort();

}  // namespace testsupport
