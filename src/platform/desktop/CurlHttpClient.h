// The HTTPS client on libcurl's multi interface: every transfer shares one multi handle, which is
// advanced without waiting whenever a transfer is asked whether it is done. Certificates come from
// the device's CertificateStore at each transfer's start: extra ones are added to the system's
// roots, exclusive ones replace them. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "platform/CertificateStore.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace tw::platform::desktop {

class CurlTransfer;

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(const Clock& clock, const CertificateStore& certificates, HttpLimits limits = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  [[nodiscard]] std::unique_ptr<HttpTransfer> Start(HttpRequest request) override;

 private:
  friend class CurlTransfer;
  // Runs the multi handle once, finishes what ended and enforces the time limits.
  void Pump();
  void Add(CurlTransfer& transfer);
  void Remove(CurlTransfer& transfer);

  const Clock& clock_;
  const CertificateStore& certificates_;
  HttpLimits limits_;
  void* multi_ = nullptr;                  // CURLM*, owned
  std::map<void*, CurlTransfer*> active_;  // easy handle -> its transfer, which unregisters itself
  bool pumping_ = false;
};

}  // namespace tw::platform::desktop
