/*
 * Runs the curl client against local TLS servers and checks what it sends, whom it trusts and how
 * its transfers end. Start returns a transfer, Finish asks it until it is done, and the test then
 * looks at the response and at the requests the server recorded. Two clocks are in play: the
 * client measures its waits on a manual device clock that Finish moves, while real time bounds the
 * test itself. Handlers that wait on the server are let go with release() at the end of their
 * test.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "http/TestHttpsServer.h"
#include "platform/ManualClock.h"

namespace {

using tw::platform::HttpRequest;
using tw::platform::HttpResponse;
using tw::platform::HttpTransfer;
using tw::test::SeenRequest;
using tw::test::TestCertificate;
using tw::test::TestHttpsServer;
using Clock = std::chrono::steady_clock;

class HttpClient : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the certificate declared further down already
  // has its text.
  HttpClient() { certificates.Add(certificate.pem); }

  std::unique_ptr<tw::platform::desktop::CurlHttpClient> Client(
      tw::platform::HttpLimits limits = {}) {
    return std::make_unique<tw::platform::desktop::CurlHttpClient>(clock, certificates, limits);
  }

  // Asks the transfer until it is done, as a frame loop would, and remembers the longest ask.
  // `stepWhen`: the device clock moves only once it holds (a server has the request), so that a
  // slow handshake on a busy machine is not taken for a stall.
  HttpResponse Finish(HttpTransfer& transfer, double stepSeconds = 0,
                      const std::function<bool()>& stepWhen = {}) {
    // This limit is in real time, so a transfer that hangs fails the test instead of blocking it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      const auto before = Clock::now();
      const bool done = transfer.IsDone();
      // Just the IsDone call is measured; the sleep below is not part of it.
      longestAsk = std::max(longestAsk, Clock::now() - before);
      if (done) return transfer.response();
      // With a step of 1 s and a sleep of 2 ms, a stall of 30 device seconds passes in about 30
      // rounds, a small part of a real second.
      if (stepSeconds > 0 && (!stepWhen || stepWhen())) clock.Advance(stepSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "the transfer never ended";
    return {};
  }

  static HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
  }

  tw::platform::ManualClock clock;
  tw::platform::CertificateStore certificates;
  TestCertificate certificate;
  // Members are built in the order of declaration, so the certificate must stand above the server
  // that uses it.
  TestHttpsServer server{certificate};
  Clock::duration longestAsk{};
};

TEST_F(HttpClient, FormsHeadersAndFilesArriveAsSent) {
  server.Reply("/form", R"({"ok":true})");
  auto client = Client();

  HttpRequest post;
  post.method = HttpRequest::Method::Post;
  post.url = server.url("/form");
  post.headers = {{"X-Game", "key"}};
  // The first value holds characters that separate or encode fields. Sent as they are, "&c=d"
  // would reach the server as a field of its own; the empty value must arrive too.
  post.form = {{"b", "a b&c=d/é+"}, {"a", ""}, {"T", "PD"}};
  // The transfer is a temporary that ends with this statement; Finish returns the response by
  // value, so it can still be read afterwards.
  auto response = Finish(*client->Start(post));
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"ok":true})");

  // A field with a file name turns the form into a multipart one. The length 7 is given because
  // the content starts with a zero byte, at which a plain C string would end.
  post.form = {{"id", "7"}, {"file", std::string("\0\1bytes", 7), "save", "text/plain"}};
  response = Finish(*client->Start(post));
  ASSERT_TRUE(response.ok()) << response.error;

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(seen[0].Form(), (Fields{{"b", "a b&c=d/é+"}, {"a", ""}, {"T", "PD"}}));
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].Header("X-Game"), "key");
  // The header goes on with the boundary, which is not known here, so only its beginning is
  // compared.
  EXPECT_EQ(seen[1].contentType.rfind("multipart/form-data", 0), 0u);
  ASSERT_EQ(seen[1].parts.size(), 2u);  // fields keep their order
  EXPECT_EQ(seen[1].parts[0].name, "id");
  EXPECT_EQ(seen[1].parts[0].content, "7");
  EXPECT_EQ(seen[1].parts[1].name, "file");
  EXPECT_EQ(seen[1].parts[1].fileName, "save");
  EXPECT_EQ(seen[1].parts[1].contentType, "text/plain");
  EXPECT_EQ(seen[1].parts[1].content, std::string("\0\1bytes", 7));
}

TEST_F(HttpClient, TrustComesFromTheAddedCertificateAndVerificationStaysOn) {
  server.Reply("/x", "{}");
  TestCertificate other;
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    bool ok;
  } cases[] = {{"no certificate of ours", {}, false},
               {"another certificate", {other.pem}, false},
               {"the server's certificate", {certificate.pem}, true}};
  for (const auto& c : cases) {
    // Each case has a store and a client of its own, without the certificate that the fixture
    // added to its store.
    tw::platform::CertificateStore store;
    for (const auto& pem : c.extra) store.Add(pem);
    tw::platform::desktop::CurlHttpClient client(clock, store);
    const auto response = Finish(*client.Start(Get(server.url("/x"))));
    EXPECT_EQ(response.ok(), c.ok) << c.name << ": " << response.error;
  }
  // A plain http address is refused before anything is sent.
  auto client = Client();
  EXPECT_FALSE(
      Finish(*client->Start(Get("http://127.0.0.1:" + std::to_string(server.port()) + "/x"))).ok());
}

TEST_F(HttpClient, BadServersEndInOneFailureAndNeverBlockTheCaller) {
  // The body claims 200 while the status line says 500; the status line must decide.
  server.Reply("/500", R"({"status":200})", 500);
  server.On("/cut", [](const SeenRequest&, httplib::Response& res) {
    // The reply announces 1000 bytes and delivers 7, so the end of the connection must not pass
    // for the end of the body.
    res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("partial", 7);
      return false;  // drops the connection mid-body
    });
  });
  server.On("/endless", [](const SeenRequest&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'x');
      // The handler would go on to 256 MiB, far past the limit of 1 MiB set below: 16 chunks of 64
      // KiB fill that limit and the next one exceeds it.
      return offset < (uint64_t{256} << 20) && sink.write(chunk.data(), chunk.size());
    });
  });
  server.On("/stall", [this](const SeenRequest&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
      // Five bytes arrive first, so the connection is up and it is the wait for data that runs
      // out, not the wait to connect.
      if (offset == 0) return sink.write("first", 5);
      server.WaitForRelease(std::chrono::seconds(10));
      return false;
    });
  });
  tw::test::SilentListener silent;

  struct Case {
    const char* name;
    std::string url;
    double stepSeconds;  // how far the device clock moves between asks
    // The piece "onnect" matches the word with a capital or a small first letter.
    const char* error;   // a piece of the error text
  } cases[] = {
      {"refused", "https://127.0.0.1:" + std::to_string(tw::test::RefusingPort()) + "/", 0,
       "onnect"},
      {"never answers the handshake", "https://127.0.0.1:" + std::to_string(silent.port()) + "/", 1,
       "no connection within 10 s"},
      {"stalls after the first bytes", server.url("/stall"), 1, "no data for 30 s"},
      {"cut off", server.url("/cut"), 0, ""},
      {"HTTP 500", server.url("/500"), 0, "500"},
      {"endless body", server.url("/endless"), 0, "larger than"},
  };
  tw::platform::HttpLimits limits;
  limits.maxResponseBytes = 1 << 20;
  auto client = Client(limits);
  for (const auto& c : cases) {
    longestAsk = {};
    // The text from the last slash on is the path: an address ending in "/stall" gives "/stall",
    // the form in which the server lists what it has seen.
    const std::string path = c.url.substr(c.url.rfind('/'));
    // Addresses outside the fixture's server leave no path in its list. Waiting for one would keep
    // the device clock still, and the handshake case would not time out.
    const bool ours = c.url.rfind(server.url(""), 0) == 0;
    const auto response = Finish(*client->Start(Get(c.url)), c.stepSeconds, [&] {
      if (!ours) return true;
      for (const auto& seen : server.paths())
        if (seen == path) return true;
      return false;
    });
    EXPECT_FALSE(response.ok()) << c.name;
    EXPECT_NE(response.error.find(c.error), std::string::npos) << c.name << ": " << response.error;
    // What came before the failure, such as "partial" or "first", is not handed on as a body.
    EXPECT_TRUE(response.body.empty()) << c.name;
    // A blocked caller would wait out the transport's 10 s or 30 s; a busy machine takes far less.
    EXPECT_LT(longestAsk, std::chrono::seconds(2)) << c.name;
  }
  // Lets the stalled handler return now and not after its own 10 s.
  server.release();
}

TEST_F(HttpClient, RedirectsNeverCarrySecretsToAnotherHost) {
  TestHttpsServer elsewhere(certificate);  // same certificate, another port: another origin
  elsewhere.Reply("/landing", "{}");
  server.Reply("/landing", "{}");
  server.On("/away", [&](const SeenRequest&, httplib::Response& res) {
    res.set_redirect(elsewhere.url("/landing"), 302);
  });
  server.On("/home",
            [&](const SeenRequest&, httplib::Response& res) { res.set_redirect("/landing", 302); });
  server.On("/away-keeping-body", [&](const SeenRequest&, httplib::Response& res) {
    // Unlike 302, a 307 asks for the same method and body again, so following it would mean
    // sending the form to the other origin.
    res.set_redirect(elsewhere.url("/landing"), 307);
  });
  auto client = Client();

  auto request = Get(server.url("/away"));
  // The third value marks a header as secret: it is dropped on the way to another origin and kept
  // within the same one.
  request.headers = {{"X-Authorization", "Bearer secret", true}, {"X-Plain", "1"}};
  ASSERT_TRUE(Finish(*client->Start(request)).ok());
  request.url = server.url("/home");
  ASSERT_TRUE(Finish(*client->Start(request)).ok());

  auto away = elsewhere.requests();
  ASSERT_EQ(away.size(), 1u);
  EXPECT_FALSE(away[0].HasHeader("X-Authorization"));
  EXPECT_EQ(away[0].Header("X-Plain"), "1");
  auto home = server.requests();
  // The three are /away, /home and the /landing that /home leads to, so index 2 is the request
  // after the redirect.
  ASSERT_EQ(home.size(), 3u);
  EXPECT_EQ(home[2].path, "/landing");
  EXPECT_EQ(home[2].Header("X-Authorization"), "Bearer secret");

  // A form may hold secrets too: it does not follow to another host.
  request.method = HttpRequest::Method::Post;
  request.url = server.url("/away-keeping-body");
  request.form = {{"authCode", "code"}};
  EXPECT_FALSE(Finish(*client->Start(request)).ok());
  // The one request is still the landing of the first redirect, which shows that the form was not
  // sent, and not merely that the transfer failed.
  EXPECT_EQ(elsewhere.requests().size(), 1u);
}

TEST_F(HttpClient, ATransferDroppedUnderWayOrOutlivingItsClientEndsQuietly) {
  server.On("/slow", [this](const SeenRequest&, httplib::Response& res) {
    server.WaitForRelease(std::chrono::seconds(10));
    res.set_content("{}", "application/json");
  });
  auto client = Client();
  auto dropped = client->Start(Get(server.url("/slow")));
  // The handler waits for release(), so the transfer cannot have finished when it is dropped.
  EXPECT_FALSE(dropped->IsDone());
  dropped.reset();
  auto orphan = client->Start(Get(server.url("/slow")));
  // Destroying the client ends the transfers it still has: the orphan is done at the next ask and
  // holds a failure.
  client.reset();
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_FALSE(orphan->response().ok());
  server.release();
}

TEST_F(HttpClient, PlaceholderHostsFailAtOnceWithoutAskingAResolver) {
  auto client = Client();
  // Capital letters and a closing dot do not hide the reserved ending, and the bare name counts as
  // well.
  for (const char* url :
       {"https://backend.invalid/api/x", "https://STORAGE.INVALID./y", "https://invalid/"}) {
    auto transfer = client->Start(Get(url));
    // Asked once, without Finish: the failure must be there as soon as Start returns.
    ASSERT_TRUE(transfer->IsDone()) << url;
    EXPECT_NE(transfer->response().error.find("placeholder"), std::string::npos) << url;
  }
}

}  // namespace

namespace {

// Keeps what a streamed body gave it, and how often it was told to start again.
class CollectingSink final : public tw::platform::HttpBodySink {
 public:
  void Restart() override {
    // Bytes from an earlier reply are thrown away, so the body holds those of the last reply
    // alone.
    body.clear();
    ++restarts;
  }
  bool Write(std::string_view bytes) override {
    // Returning false tells the client that the bytes could not be kept, which ends the transfer.
    if (refuse) return false;
    body.append(bytes);
    return true;
  }
  std::string body;
  int restarts = 0;
  bool refuse = false;
};

TEST_F(HttpClient, AStreamedBodyReachesTheSinkOnlyFromTheFinalReplyAndWithinTheLimit) {
  const std::string big(300000, 'b');
  server.Reply("/big", big);
  server.On("/moved", [&](const SeenRequest&, httplib::Response& res) {
    // The redirect has a body of its own, so 5000 times "r" would stand before the real content if
    // its bytes stayed in the sink.
    res.set_content(std::string(5000, 'r'), "text/plain");
    res.status = 302;
    res.set_header("Location", "/big");
  });
  auto client = Client();

  auto sink = std::make_shared<CollectingSink>();
  auto request = Get(server.url("/moved"));
  request.bodySink = sink;
  HttpResponse response = Finish(*client->Start(request));
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(sink->body, big);
  // There are two replies, the redirect and the final one, and the sink starts afresh for each.
  EXPECT_GE(sink->restarts, 2);

  // The limit counts streamed bytes; a sink that cannot store them ends the transfer.
  sink = std::make_shared<CollectingSink>();
  request.url = server.url("/big");
  request.bodySink = sink;
  request.maxResponseBytes = 1000;
  EXPECT_FALSE(Finish(*client->Start(request)).ok());
  // Some bytes may reach the sink before the limit stops the transfer, but not more than the
  // limit.
  EXPECT_LE(sink->body.size(), 1000u);
  sink = std::make_shared<CollectingSink>();
  sink->refuse = true;
  request.bodySink = sink;
  // The limit of 1000 is taken off again, so that the refusing sink and not the size ends this
  // transfer.
  request.maxResponseBytes = 0;
  response = Finish(*client->Start(request));
  EXPECT_EQ(response.error, "the reply could not be stored");
}

}  // namespace
