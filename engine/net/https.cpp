/*
 * Checks an address, fetches it with libcurl on a thread of its own and hands the outcome back
 * through a state block shared by the caller's handle and the worker. get() starts the worker and
 * returns without waiting for the transfer; fetch() runs there, and its reply is stored before the
 * handle reports it finished. Cancelling only raises a flag that the transfer polls. The client
 * keeps a worker's thread until a later get() or waitForAll() joins it. The client's mutex guards
 * the worker list, and workers take only their own state's mutex.
 */
#include "engine/net/https.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// The mutex covers `finished` and `reply` together; `cancelled` is atomic because the transfer
// polls it without the lock.
struct HttpRequest::State {
  std::mutex mutex;
  bool finished = false;
  HttpReply reply;
  std::atomic<bool> cancelled{false};
};

bool HttpRequest::pending() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return !state_->finished;
}

bool HttpRequest::finished() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->finished;
}

HttpReply HttpRequest::reply() const {
  if (!state_) return {};
  std::lock_guard lock(state_->mutex);
  return state_->reply;
}

// Leaves `finished` alone, so a running request stays pending until its worker has stored a reply.
void HttpRequest::cancel() {
  if (state_) state_->cancelled = true;
}

HttpRequest pendingRequest() { return HttpRequest(std::make_shared<HttpRequest::State>()); }

// Takes a const handle because the change goes to the shared state, so every copy of the handle
// sees it.
void finish(const HttpRequest& request, HttpReply reply) {
  const auto state = request.state();
  if (!state) return;
  std::lock_guard lock(state->mutex);
  state->reply = std::move(reply);
  state->finished = true;
}

HttpRequest finishedRequest(HttpReply reply) {
  HttpRequest r = pendingRequest();
  finish(r, std::move(reply));
  return r;
}

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char above 0x7f can have.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host of "scheme://host[:port]/...", brackets of an IPv6 address kept.
std::string hostOf(std::string_view rest) {
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // Cutting at the first colon would leave only "[" of "[::1]:8080"; cutting after the bracket
    // gives "[::1]".
    return lower(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

}  // namespace

bool allowedUrl(std::string_view url, std::string* why) {
  auto refuse = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return refuse("the address holds a blank or a control character");
  }
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return refuse("the address names no scheme");
  const std::string scheme = lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 3);
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  // Has to come before hostOf, which stops at the first colon: "localhost:1@other" would read as
  // localhost though the host is "other".
  if (rest.substr(0, authorityEnd).find('@') != std::string_view::npos) return refuse("the address holds a user name");
  const std::string host = hostOf(rest);
  if (host.empty()) return refuse("the address names no host");
  if (scheme == "https") return true;
  if (scheme == "http") {
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return true;
    return refuse("plain http is only allowed to this machine");
  }
  return refuse("only https addresses are fetched");
}

namespace {

struct Transfer {
  HttpRequest::State* state;
  std::string body;
  bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Counts the bytes that really arrive, since a server need not announce a length. Exactly 65536
  // bytes pass; one more returns 0, which libcurl takes as a write error and ends the transfer.
  if (t->body.size() + bytes > kMaxReplyBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, bytes);
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes libcurl abort the transfer.
  return static_cast<Transfer*>(user)->state->cancelled ? 1 : 0;
}

// Runs on the worker thread and reports every failure through `error`, leaving `ok` false. `state`
// is a bare pointer, kept alive by the worker's own shared_ptr.
HttpReply fetch(HttpRequest::State* state, const std::string& url, double timeoutSeconds) {
  HttpReply reply;
  std::string why;
  if (!allowedUrl(url, &why)) {
    reply.error = cat("refused '", url, "': ", why);
    return reply;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    reply.error = "the HTTP library could not start";
    return reply;
  }
  Transfer t{state, {}, false};
  char errorText[CURL_ERROR_SIZE] = {};
  // At least 1 ms, because libcurl reads a zero time-out as no limit: 0.0005 s gives 0.5 and
  // becomes 1, 2.5 s gives 2500.
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0 > 1.0 ? timeoutSeconds * 1000.0 : 1.0);
  // allowedUrl has left just two schemes, so whatever is not http here is https.
  const bool plain = lower(url).rfind("http://", 0) == 0;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps libcurl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // The progress callback runs only with this set to 0; otherwise a cancel would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  // Must precede the cleanup, which frees the handle. The status stays 0 if no response came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_easy_cleanup(curl);
  // Tested first because stopping in onData also yields an error code, whose text would hide the
  // real cause.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    reply.error = cat("the reply is larger than ", kMaxReplyBytes, " bytes");
  } else if (code != CURLE_OK) {
    // The buffer starts zeroed, so an empty first character means libcurl wrote no detail.
    reply.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  } else if (reply.status >= 400) {
    // Redirects are not followed, so a 302 falls below this limit and comes back as ok with its
    // own status and body.
    reply.error = cat("HTTP status ", reply.status);
  } else {
    reply.ok = true;
    reply.body = std::move(t.body);
  }
  return reply;
}

}  // namespace

struct CurlHttpClient::Impl {
  struct Worker {
    std::thread thread;
    std::shared_ptr<HttpRequest::State> state;
  };
  std::mutex mutex;
  std::vector<Worker> workers;
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  // Global set-up runs once per process, before any client can start a worker.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    // Raising every flag before joining lets the transfers wind down side by side.
    for (const auto& w : impl_->workers) w.state->cancelled = true;
  }
  waitForAll();
}

HttpRequest CurlHttpClient::get(const std::string& url, double timeoutSeconds) {
  HttpRequest request = pendingRequest();
  std::shared_ptr<HttpRequest::State> state = request.state();
  std::lock_guard lock(impl_->mutex);
  // Workers that are done are joined here, so a long window session keeps no finished threads.
  std::erase_if(impl_->workers, [](Impl::Worker& w) {
    if (!HttpRequest(w.state).finished()) return false;
    // The worker sets `finished` as its last step, so this join hardly waits.
    w.thread.join();
    return true;
  });
  // Captures copies, as the caller's string may be gone before the thread reads it.
  std::thread worker([state, url, timeoutSeconds] {
    HttpReply reply = fetch(state.get(), url, timeoutSeconds);
    std::lock_guard done(state->mutex);
    state->reply = std::move(reply);
    state->finished = true;
  });
  impl_->workers.push_back({std::move(worker), state});
  return request;
}

void CurlHttpClient::waitForAll() {
  std::vector<Impl::Worker> workers;
  {
    std::lock_guard lock(impl_->mutex);
    // Taking the list out first means the joins run without the lock, so get() is not held up by
    // slow transfers.
    workers.swap(impl_->workers);
  }
  for (Impl::Worker& w : workers) w.thread.join();
}

namespace {

std::unique_ptr<HttpClient>& installedClient() {
  static std::unique_ptr<HttpClient> client = std::make_unique<CurlHttpClient>();
  return client;
}

}  // namespace

HttpClient& Http::client() { return *installedClient(); }

void Http::setClient(std::unique_ptr<HttpClient> client) {
  // Assigning destroys the previous client, so references from client() end here; a libcurl client
  // first cancels and joins its workers.
  installedClient() = client ? std::move(client) : std::make_unique<CurlHttpClient>();
}

}  // namespace engine
