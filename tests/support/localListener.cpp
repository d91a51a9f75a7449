/*
 * Serves one canned HTTP reply over a loopback socket. The constructor binds and listens before it
 * starts the thread, so the port and url are valid and a client can connect as soon as it returns.
 * The destructor wakes the thread and joins it.
 */
#include "support/localListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A socket bound to a port of 127.0.0.1 the system picks.
int boundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero from the initializer, which asks the system to choose one; getsockname
  // then reads back the choice.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

}  // namespace

int freePort() {
  int port = 0;
  ::close(boundSocket(port));
  return port;
}

Listener::Listener(std::string response) : response_(std::move(response)) {
  fd_ = boundSocket(port_);
  ::listen(fd_, 1);
  // The thread reads fd_ and response_ without a lock, so neither may change after this point.
  thread_ = std::thread([this] {
    const int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    std::string request;
    char buffer[4096];
    // A request may arrive in pieces, so reading goes on until the blank line that ends the HTTP
    // headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    if (!response_.empty()) {
      std::size_t sent = 0;
      while (sent < response_.size()) {
        // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and end
        // the test process. send may also take only part of the data, hence the loop.
        const ssize_t n = ::send(c, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    } else {
      // Silent: wait for the client to hang up.
      while (::recv(c, buffer, sizeof buffer, 0) > 0) {
      }
    }
    ::close(c);
  });
}

// The shutdown wakes a thread still blocked in accept. A connection already accepted is not
// affected by it, so with an empty response join waits until the client hangs up.
Listener::~Listener() {
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
  thread_.join();
}

std::string Listener::url(const char* scheme) const {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/api/Time/current/zone?timeZone=UTC";
}

std::string httpResponse(const char* status, const std::string& body) {
  return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testsupport
