// The HTTPS client against listeners the test starts on this machine: a reply, an error status,
// silence under a short time-out, an oversized reply, a self-signed certificate, and the
// addresses it refuses to fetch.
#include "engine/net/https.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/localListener.h"

#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using testsupport::Listener;
using testsupport::httpResponse;


// Runs one request to its end. The client lives only in this call, so waitForAll must come before
// the reply is read, and the reply is returned as a copy of its own.
engine::HttpReply fetch(const std::string& url, double timeout = 5.0) {
  engine::CurlHttpClient client;
  engine::HttpRequest r = client.get(url, timeout);
  client.waitForAll();
  EXPECT_TRUE(r.finished());
  return r.reply();
}

TEST(HttpsClient, RepliesStatusesSilenceAndOversizedRepliesFromALocalListener) {
  {
    // Each case has a block of its own, so its listener is gone before the next one starts.
    Listener l(httpResponse("200 OK", R"({"dateTime":"2025-06-01T10:00:00"})"));
    const engine::HttpReply r = fetch(l.url());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"dateTime":"2025-06-01T10:00:00"})");
  }
  {
    // An error status counts as a failure: the text "missing" is sent but not handed on, and the
    // status goes into the error.
    Listener l(httpResponse("404 Not Found", "missing"));
    const engine::HttpReply r = fetch(l.url());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP status 404");
    EXPECT_TRUE(r.body.empty());
  }
  {
    // The listener has nothing to send, so only the short time-out of 0.3 s can end the request.
    Listener l("");
    const engine::HttpReply r = fetch(l.url(), 0.3);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
  }
  {
    // One byte over the limit, 65537 in all, is enough to fail the whole reply; it is not cut to
    // size.
    Listener l(httpResponse("200 OK", std::string(engine::kMaxReplyBytes + 1, 'x')));
    const engine::HttpReply r = fetch(l.url());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 65536"), std::string::npos) << r.error;
  }
  {
    Listener l(httpResponse("302 Found", "").insert(17, "Location: http://127.0.0.1:1/\r\n"));
    const engine::HttpReply r = fetch(l.url());
    EXPECT_EQ(r.status, 302);
    EXPECT_TRUE(r.body.empty());
  }
}

TEST(HttpsClient, ASelfSignedCertificateIsRefused) {
  // The openssl tool serves a certificate it has just made for itself.
  const std::string dir = ::testing::TempDir() + "/selfSigned" + std::to_string(::getpid());
  // The -nodes option leaves the key unencrypted, so the server can load it without asking for a
  // passphrase.
  const std::string make = "mkdir -p " + dir + " && openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " +
                           dir + "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  const int port = testsupport::freePort();
  // The server says ACCEPT once it listens; its first line is its process id.
  const std::string serve = "sh -c 'echo $$; exec openssl s_server -accept 127.0.0.1:" + std::to_string(port) + " -cert " +
                            dir + "/cert.pem -key " + dir + "/key.pem -www 2>&1'";
  // The exec puts openssl in the place of the shell that printed its process id, so the id read
  // below is the server's own and the signal reaches it.
  FILE* p = ::popen(serve.c_str(), "r");
  ASSERT_NE(p, nullptr);
  int pid = 0;
  char line[512];
  if (std::fgets(line, sizeof line, p)) pid = std::atoi(line);
  bool listening = false;
  while (!listening && std::fgets(line, sizeof line, p)) listening = std::string(line).find("ACCEPT") != std::string::npos;
  const engine::HttpReply r = listening ? fetch("https://127.0.0.1:" + std::to_string(port) + "/", 5.0) : engine::HttpReply{};
  // This comes before the assertions, because a failed ASSERT leaves the test at once and the
  // server would run on. The signal also comes before pclose, which waits for the process to end.
  if (pid > 0) ::kill(pid, SIGTERM);
  ::pclose(p);
  ASSERT_TRUE(listening);
  EXPECT_FALSE(r.ok);
  // The text is checked too, so that a plain failure to connect does not pass for a refused
  // certificate.
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST(HttpsClient, OnlyHttpsLeavesTheMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The host must match as a whole: 127.0.0.1.example.com only begins like this machine's address.
  // A user name or a space is refused even under https.
  for (const Case& c : {Case{"https://timeapi.io/api", true}, Case{"HTTPS://timeapi.io", true},
                        Case{"http://127.0.0.1:8080/x", true}, Case{"http://localhost/x", true},
                        Case{"http://[::1]:80/x", true}, Case{"http://timeapi.io/api", false},
                        Case{"http://127.0.0.1.example.com/", false}, Case{"ftp://127.0.0.1/", false},
                        Case{"file:///etc/passwd", false}, Case{"https://user@host/", false},
                        Case{"https://time api.io/", false}, Case{"timeapi.io", false}}) {
    EXPECT_EQ(engine::allowedUrl(c.url), c.allowed) << c.url;
  }
  // A refused address still gives a finished reply with an error, so callers handle it just as
  // they do a network failure.
  const engine::HttpReply r = fetch("http://timeapi.io/api/Time/current/zone?timeZone=UTC");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("only allowed to this machine"), std::string::npos) << r.error;
}

}  // namespace
