// Certificates handed over by the app for its HTTPS connections: extra ones to trust beside the
// system's roots, or ones to trust exclusively. Any thread may call it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace tw::platform {

class CertificateStore {
 public:
  void Add(std::string pem) {
    std::lock_guard lock(mutex_);
    extra_.push_back(std::move(pem));
  }
  // From then on only these certificates are trusted, not the system's roots.
  void TrustOnly(std::string pem) {
    std::lock_guard lock(mutex_);
    only_.push_back(std::move(pem));
  }
  std::vector<std::string> Extra() const {
    std::lock_guard lock(mutex_);
    return extra_;
  }
  std::vector<std::string> Exclusive() const {
    std::lock_guard lock(mutex_);
    return only_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> extra_;
  std::vector<std::string> only_;
};

}  // namespace tw::platform
