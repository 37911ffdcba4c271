/*
 * Opens the server first, then serves it on a separate thread while one HTTPS client sends the
 * test's requests. The request methods all end in one conversion that turns a result, or the lack
 * of one, into a plain reply. The sign-in helpers build on them in a chain: an identity gives a
 * session, the session gives a one-time code, and the code gives the access token for the
 * signed-in headers. Destruction stops the server before it joins the thread.
 */
#include "ServicesHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace ServicesTest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tw-services-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X characters, so the string must be writable and
  // holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

// The server gets port 0 and a clock that reads now_ on each call. That member is declared before
// server_, so it already has its value when the server is built.
RunningServer::RunningServer(const std::filesystem::path& dataDir)
    : server_({dataDir, 0, [this] { return now_.load(); }}) {
  const std::string error = server_.Open();
  // Thrown before the thread starts. The destructor does not run for a half-built object, and
  // destroying a thread that is still joinable would end the process.
  if (!error.empty()) throw std::runtime_error("server did not open: " + error);
  serving_ = std::thread([this] { server_.Serve(); });
  client_ = std::make_unique<httplib::SSLClient>("127.0.0.1", Port());
  client_->set_ca_cert_path(server_.Certificate().certificate.c_str());
  client_->enable_server_certificate_verification(true);
  client_->set_connection_timeout(5);
  client_->set_read_timeout(10);
}

RunningServer::~RunningServer() {
  // Serve runs until it is told to stop, so joining first would wait forever.
  server_.Stop();
  serving_.join();
}

std::string RunningServer::Origin() const { return "https://127.0.0.1:" + std::to_string(Port()); }

namespace {

Reply ReplyOf(const httplib::Result& result) {
  Reply reply;
  // A request that got no answer leaves the defaults: HTTP status 0, an empty body and a null
  // envelope.
  if (!result) return reply;
  reply.http = result->status;
  reply.body = result->body;
  // Parsing without exceptions marks unreadable text as discarded, which becomes null below. An
  // upload answered with 204 and no body ends up that way too.
  reply.envelope = Json::parse(result->body, nullptr, false);
  if (reply.envelope.is_discarded()) reply.envelope = nullptr;
  return reply;
}

}  // namespace

Reply RunningServer::Get(const std::string& path, const httplib::Headers& headers) {
  return ReplyOf(Client().Get(path.c_str(), headers));
}

Reply RunningServer::Post(const std::string& path, const Fields& fields,
                          const httplib::Headers& headers) {
  httplib::Params params;
  for (const auto& [name, value] : fields) params.emplace(name, value);
  return ReplyOf(Client().Post(path.c_str(), headers, params));
}

Reply RunningServer::PostRaw(const std::string& path, const std::string& body,
                             const std::string& type, const httplib::Headers& headers) {
  return ReplyOf(Client().Post(path.c_str(), headers, body, type.c_str()));
}

Reply RunningServer::PostMultipart(const std::string& path,
                                   const httplib::MultipartFormDataItems& items,
                                   const httplib::Headers& headers) {
  return ReplyOf(Client().Post(path.c_str(), headers, items));
}

Reply RunningServer::Fetch(const std::string& url) {
  const std::string origin = Origin();
  // The client is bound to one host and port, so an address of another origin is not requested and
  // gives an empty reply.
  if (url.rfind(origin, 0) != 0) return {};
  return Get(url.substr(origin.size()));
}

std::string RunningServer::PlaySession(const std::string& identity) {
  const Reply reply = Post("/play/signin", {{"playerId", identity}});
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. After a failure the caller goes on with whatever token there is, or an empty
  // one.
  EXPECT_EQ(reply.Status(), 200) << reply.body;
  return reply.Data().value("sessionToken", "");
}

std::string RunningServer::SignInCode(const std::string& session) {
  const Reply reply = Post("/play/authcode", {}, {{"Authorization", "Bearer " + session}});
  EXPECT_EQ(reply.Status(), 200) << reply.body;
  return reply.Data().value("authCode", "");
}

// Runs the whole chain with a new session and a new code each time, so it can be called repeatedly
// for the same identity.
httplib::Headers RunningServer::SignIn(const std::string& identity) {
  const Reply reply =
      Post("/tvsso/api/auth/google",
           {{"gameKey", kGameKey}, {"authCode", SignInCode(PlaySession(identity))}});
  EXPECT_EQ(reply.Status(), 200) << reply.body;
  return SignedInHeaders(reply.Data().value("accessToken", ""));
}

// The backend reads its token from X-Authorization together with the game key, whereas the game
// services use the plain Authorization header.
httplib::Headers SignedInHeaders(const std::string& accessToken) {
  return {{"X-Authorization", "Bearer " + accessToken}, {"X-Game", kGameKey}};
}

}  // namespace ServicesTest
