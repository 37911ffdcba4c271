// local-services as an object: prepares the data folder (settings, certificate, database,
// documents), listens on 127.0.0.1, and once it is bound writes DATA/services.json. The program
// and the tests both run it. Open and Serve run on one thread; Stop may come from any thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "services/Certificate.h"
#include "services/Clock.h"

namespace httplib {
class SSLServer;
}

namespace Services {

struct ServerOptions {
  std::filesystem::path dataDir;
  int port = 0;  // 0: any free port
  Clock clock = SystemMilliseconds;
};

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Everything up to and including services.json. Empty on success, else why not.
  [[nodiscard]] std::string Open();
  // Answers requests until Stop. Only after a successful Open.
  void Serve();
  // Ends Serve; safe before Serve starts, and more than once.
  void Stop();

  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] const CertificateFiles& Certificate() const { return certificate_; }
  [[nodiscard]] std::filesystem::path ServicesFile() const;

 private:
  struct State;
  ServerOptions options_;
  CertificateFiles certificate_;
  int port_ = 0;
  std::unique_ptr<State> state_;
  // Stop may race with the start of Serve: the server only accepts a stop once it runs.
  std::mutex lifecycle_;
  bool stopped_ = false;
  bool serving_ = false;
  std::atomic<bool> finished_{false};
};

}  // namespace Services
