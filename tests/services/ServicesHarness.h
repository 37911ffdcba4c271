// Runs local-services in the test process on a fresh data folder, with a clock the test moves,
// and talks to it over real HTTPS that trusts only the server's own certificate. The test's
// thread calls everything here; the server answers on its own threads.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/Server.h"

namespace ServicesTest {

using Json = nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

inline const std::string kGameKey = "5b7f3c2e-9a41-4d6b-8e0f-2c1a7d9e4b36";

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Reply {
  int http = 0;      // 0 when the request did not get through
  std::string body;  // the raw body
  Json envelope;     // the body read as JSON, null when it is not
  [[nodiscard]] int Status() const { return envelope.value("status", 0); }
  [[nodiscard]] int Code() const { return envelope.value("code", 0); }
  [[nodiscard]] const Json& Data() const { return envelope["data"]; }
};

class RunningServer {
 public:
  explicit RunningServer(const std::filesystem::path& dataDir);
  ~RunningServer();

  void AdvanceClock(std::int64_t milliseconds) { now_ += milliseconds; }
  [[nodiscard]] int Port() const { return server_.Port(); }
  [[nodiscard]] std::string Origin() const;
  // The PEM file of the server's own certificate.
  [[nodiscard]] std::filesystem::path CertificateFile() const {
    return server_.Certificate().certificate;
  }

  // One request; `headers` added as given. A POST with fields sends a URL-encoded form.
  Reply Get(const std::string& path, const httplib::Headers& headers = {});
  Reply Post(const std::string& path, const Fields& fields, const httplib::Headers& headers = {});
  Reply PostRaw(const std::string& path, const std::string& body, const std::string& type,
                const httplib::Headers& headers = {});
  Reply PostMultipart(const std::string& path, const httplib::MultipartFormDataItems& items,
                      const httplib::Headers& headers = {});
  // A GET of a full address the server handed out, with no headers.
  Reply Fetch(const std::string& url);

  // The game-services session of a local player, and a fresh one-time sign-in code for it.
  std::string PlaySession(const std::string& identity);
  std::string SignInCode(const std::string& session);
  // Signs the local player in to the backend and returns the signed-in headers.
  httplib::Headers SignIn(const std::string& identity);

 private:
  httplib::SSLClient& Client() { return *client_; }
  std::atomic<std::int64_t> now_{1'800'000'000'000};
  Services::Server server_;
  std::thread serving_;
  std::unique_ptr<httplib::SSLClient> client_;
};

[[nodiscard]] httplib::Headers SignedInHeaders(const std::string& accessToken);

}  // namespace ServicesTest
