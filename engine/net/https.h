// Outside requests: an HTTPS GET run on a worker thread, whose result the main thread picks up
// from its handle inside a frame. Certificates and host names are checked, redirects are not
// followed, replies are capped and only https is spoken (plain http only to this machine, for
// local tools and tests).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpReply {
  bool ok = false;
  long status = 0;  // the HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // why it failed; empty on success
};

inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// A handle on one request; copies share it. The empty handle is never pending.
class HttpRequest {
 public:
  struct State;
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  // Sent and not finished.
  bool pending() const;
  bool finished() const;
  // The reply once finished.
  HttpReply reply() const;
  // Drops the request: it ends as soon as it can and its reply is never read.
  void cancel();

  std::shared_ptr<State> state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpRequest get(const std::string& url, double timeoutSeconds) = 0;
  // Blocks until every request in flight has finished (each ends by its own time-out at the
  // latest); headless runs call it at a frame's end so that a script replays.
  virtual void waitForAll() = 0;
};

// A finished request with `reply`, for fakes.
HttpRequest finishedRequest(HttpReply reply);
// A request that stays pending until `finish` is called, for fakes.
HttpRequest pendingRequest();
void finish(const HttpRequest& request, HttpReply reply);

// Whether `url` may be fetched: https anywhere, http only to a loopback host; no blanks or
// control characters. `why` says what is wrong.
bool allowedUrl(std::string_view url, std::string* why = nullptr);

// libcurl, one worker thread per request.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  HttpRequest get(const std::string& url, double timeoutSeconds) override;
  void waitForAll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Http {
 public:
  // The client in use: libcurl unless a test installs another.
  static HttpClient& client();
  // Null puts the libcurl client back.
  static void setClient(std::unique_ptr<HttpClient> client);
};

}  // namespace engine
