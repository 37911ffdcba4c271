// HTTPS servers on 127.0.0.1 for the transport's and the backend client's tests: a certificate
// made on the spot, a scripted server that records what it was sent, and a listener that never
// answers. Each server runs on its own joined thread and stops with its object.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempFolder.h"

namespace tw::test {

// A self-signed certificate for 127.0.0.1 with its key, as PEM files in a temp folder.
class TestCertificate {
 public:
  TestCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), ++serial_);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                             std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, id, value);
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    pem = ToPem([&](BIO* bio) { PEM_write_bio_X509(bio, cert); });
    keyPem = ToPem([&](BIO* bio) {
      PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    X509_free(cert);
    EVP_PKEY_free(key);
    folder_.Write("cert.pem", pem);
    folder_.Write("key.pem", keyPem);
  }
  std::string certFile() const { return (folder_ / "cert.pem").string(); }
  std::string keyFile() const { return (folder_ / "key.pem").string(); }

  std::string pem;
  std::string keyPem;

 private:
  template <class Fn>
  static std::string ToPem(Fn write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
  }
  static inline std::atomic<long> serial_{1};
  testing::TempFolder folder_;
};

// What a request carried, as the server saw it.
struct SeenPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

struct SeenRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::string path;    // decoded
  std::multimap<std::string, std::string> headers;
  std::string body;
  std::string contentType;
  std::vector<SeenPart> parts;  // of a multipart form, in order

  const SeenPart* Part(const std::string& name) const {
    for (const auto& part : parts)
      if (part.name == name) return &part;
    return nullptr;
  }
  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
      if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
  }
  bool HasHeader(const std::string& name) const {
    for (const auto& [key, value] : headers)
      if (strcasecmp(key.c_str(), name.c_str()) == 0) return true;
    return false;
  }
  // The fields of a URL-encoded body, in order.
  std::vector<std::pair<std::string, std::string>> Form() const {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start < body.size()) {
      size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      const std::string pair = body.substr(start, end - start);
      const size_t eq = pair.find('=');
      fields.emplace_back(
          httplib::detail::decode_url(pair.substr(0, eq), true),
          eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
      start = end + 1;
    }
    return fields;
  }
  std::string Field(const std::string& name) const {
    for (const auto& [key, value] : Form())
      if (key == name) return value;
    return {};
  }
};

// An HTTPS server whose answers the test scripts per path; every request is recorded.
class TestHttpsServer {
 public:
  using Handler = std::function<void(const SeenRequest&, httplib::Response&)>;

  explicit TestHttpsServer(const TestCertificate& certificate)
      : server_(certificate.certFile().c_str(), certificate.keyFile().c_str()) {
    auto record = [this](const httplib::Request& req, httplib::Response& res,
                         const std::string& body, std::vector<SeenPart> parts = {}) {
      SeenRequest seen{
          req.method,      req.target, req.path, {}, body, req.get_header_value("Content-Type"),
          std::move(parts)};
      for (const auto& [key, value] : req.headers) seen.headers.emplace(key, value);
      Handler handler;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(seen);
        auto it = handlers_.find(req.path);
        if (it != handlers_.end()) handler = it->second;
      }
      if (handler)
        handler(seen, res);
      else
        res.status = 404;
    };
    server_.Get(".*", [record](const httplib::Request& req, httplib::Response& res) {
      record(req, res, req.body);
    });
    server_.Post(".*", [record](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) {
      std::string body;
      std::vector<SeenPart> parts;
      if (req.is_multipart_form_data()) {
        reader(
            [&parts](const httplib::MultipartFormData& part) {
              parts.push_back({part.name, part.filename, part.content_type, {}});
              return true;
            },
            [&parts](const char* data, size_t size) {
              parts.back().content.append(data, size);
              return true;
            });
      } else {
        reader([&body](const char* data, size_t size) {
          body.append(data, size);
          return true;
        });
      }
      record(req, res, body, std::move(parts));
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would never return.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestHttpsServer() {
    release();
    server_.stop();
    thread_.join();
  }
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  void On(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
  }
  // Answers `path` with a status and a JSON body.
  void Reply(const std::string& path, const std::string& body, int status = 200) {
    On(path, [body, status](const SeenRequest&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
  }
  std::vector<SeenRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The last request seen for `path`; an empty one when none came.
  SeenRequest last(const std::string& path) const {
    const auto seen = requests();
    for (auto r = seen.rbegin(); r != seen.rend(); ++r)
      if (r->path == path) return *r;
    return {};
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> list;
    for (const auto& r : requests()) list.push_back(r.path);
    return list;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "https://" + host() + path; }

  // Handlers that hold a reply back wait for this, so that the server can stop.
  bool WaitForRelease(std::chrono::milliseconds limit) {
    std::unique_lock lock(releaseMutex_);
    return releaseSignal_.wait_for(lock, limit, [this] { return released_; });
  }
  void release() {
    std::lock_guard lock(releaseMutex_);
    released_ = true;
    releaseSignal_.notify_all();
  }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<SeenRequest> requests_;
  std::mutex releaseMutex_;
  std::condition_variable releaseSignal_;
  bool released_ = false;
};

// A TCP port that accepts connections into its backlog and never says a word.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A listener that cannot listen would make every test of it pass for the wrong reason.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd_, 8) != 0)
      throw std::runtime_error("the silent listener cannot listen on loopback");
    socklen_t length = sizeof(address);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on which nothing listens: bound once, then closed.
inline int RefusingPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    throw std::runtime_error("no free loopback port to refuse");
  }
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace tw::test
