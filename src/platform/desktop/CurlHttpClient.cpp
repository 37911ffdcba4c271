/*
 * Runs HTTPS requests as transfer objects that share one curl multi handle and move forward when a
 * caller polls IsDone. Start hands the request to a CurlTransfer, whose Begin sets up an easy
 * handle and registers it in active_; Pump performs the network work, passes ended handles to
 * Finish and checks the time limits of the rest. Redirects are followed here, not by curl: Finish
 * calls Redirect, which checks the new address and calls Begin again. The caller owns the
 * transfer, so either side may go first: a transfer unregisters itself, and a client orphans those
 * still active.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/FaultInjection.h"
#include "platform/HttpUrl.h"

namespace tw::platform::desktop {

namespace {

bool IsPlaceholderHost(const std::string& url) {
  std::string origin = UrlOrigin(url);
  size_t start = origin.find("://");
  size_t end = origin.rfind(':');
  if (start == std::string::npos || end == std::string::npos || end <= start + 3) return false;
  std::string host = origin.substr(start + 3, end - start - 3);
  if (!host.empty() && host.back() == '.') host.pop_back();
  return host == "invalid" || (host.size() > 8 && host.ends_with(".invalid"));
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A newline is added after a certificate that lacks one, or its END line would run into the next
// BEGIN line.
std::string JoinPem(const std::vector<std::string>& pems) {
  std::string joined;
  for (const auto& pem : pems) {
    joined += pem;
    if (!joined.empty() && joined.back() != '\n') joined += '\n';
  }
  return joined;
}

std::string EncodeForm(const std::vector<HttpFormField>& form) {
  std::string body;
  for (const auto& field : form) {
    if (!body.empty()) body += '&';
    body += PercentEncode(field.name) + "=" + PercentEncode(field.value);
  }
  return body;
}

bool HasFilePart(const std::vector<HttpFormField>& form) {
  for (const auto& field : form)
    if (!field.fileName.empty()) return true;
  return false;
}

// Takes the absolute address of a Location header relative to the address it answered.
std::string ResolveLocation(const std::string& base, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  // With no slash after the host, find gives npos and the whole base is the origin.
  const std::string origin = base.substr(0, base.find('/', base.find("://") + 3));
  if (!location.empty() && location[0] == '/') {
    if (location.size() > 1 && location[1] == '/')
      return base.substr(0, base.find("://") + 1) + location;
    return origin + location;
  }
  const auto query = base.find_first_of("?#");
  const auto slash = base.rfind('/', query);
  return base.substr(0, slash + 1) + location;
}

}  // namespace

class CurlTransfer final : public HttpTransfer {
 public:
  // origin_ is read from request_ and not from the parameter, which has been moved from by then;
  // this relies on request_ being declared before origin_.
  CurlTransfer(CurlHttpClient& client, HttpRequest request)
      : client_(&client), request_(std::move(request)), origin_(UrlOrigin(request_.url)) {
    limit_ =
        request_.maxResponseBytes ? request_.maxResponseBytes : client.limits_.maxResponseBytes;
  }

  ~CurlTransfer() override {
    // Remove finds the transfer by its easy handle, so it must run before Release clears that
    // handle.
    if (client_ && easy_) client_->Remove(*this);
    Release();
  }

  bool IsDone() override {
    // One poll advances all the client's transfers. The pumping_ test keeps a poll made from
    // inside a callback, such as a body sink's, from entering curl again.
    if (!done_ && client_ && !client_->pumping_) client_->Pump();
    return done_;
  }
  const HttpResponse& response() const override { return response_; }
  // Ends the transfer before it is sent, as a dropped connection would.
  void Refuse(std::string why) { Fail(std::move(why)); }

  // Sets the handle up for the current request and hands it to the multi handle.
  void Begin() {
    // Begin runs once per redirect hop as well, so whatever belongs to a single reply is reset
    // here, while redirects_ and crossedOrigin_ carry over. The sink restarts too, or the body of
    // a redirect reply would stay in front of the final one.
    Release();
    response_ = {};
    statusLine_.clear();
    tooLarge_ = false;
    sinkFailed_ = false;
    received_ = 0;
    if (request_.bodySink) request_.bodySink->Restart();
    connected_ = false;
    lastUp_ = lastDown_ = 0;
    startedAt_ = lastActivity_ = client_->clock_.Now();
    if (request_.url.rfind("https://", 0) != 0) return Fail("only https addresses are allowed");
    // Names under .invalid never resolve, and the shipped hosts use them: fail at once rather
    // than send a question to the resolver.
    if (IsPlaceholderHost(request_.url))
      return Fail("the address " + UrlOrigin(request_.url) +
                  " is a placeholder that never resolves");

    easy_ = curl_easy_init();
    if (!easy_) return Fail("the transport could not start a request");
    errorText_[0] = '\0';
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
    // Redirect has to see each hop, to drop secret headers and refuse forms that would go to
    // another origin.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // The extra certificates add trust; the system's roots still come from CAPATH.
    const auto exclusive = client_->certificates_.Exclusive();
    const auto extra = client_->certificates_.Extra();
    // A non-empty exclusive list wins outright; the extra certificates are then ignored.
    const auto& trusted = exclusive.empty() ? extra : exclusive;
    if (!trusted.empty()) {
      caBlob_ = JoinPem(trusted);
      curl_blob blob{caBlob_.data(), caBlob_.size(), CURL_BLOB_COPY};
      curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
      // Clearing the directory of system roots is what makes the exclusive list exclusive.
      if (!exclusive.empty()) curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // curl calls OnProgress only when this is off, and the idle limit depends on OnProgress.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);

    // A header name without a value removes the header, so curl does not hold back a larger POST
    // while it waits for an interim 100 reply.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& header : request_.headers) {
      // Once a redirect has left the first origin, secrets stay out for the rest of the chain,
      // even if it leads back.
      if (header.secret && crossedOrigin_) continue;
      headers_ = curl_slist_append(headers_, (header.name + ": " + header.value).c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);

    if (request_.method == HttpRequest::Method::Post) {
      if (HasFilePart(request_.form)) {
        mime_ = curl_mime_init(easy_);
        for (const auto& field : request_.form) {
          curl_mimepart* part = curl_mime_addpart(mime_);
          curl_mime_name(part, field.name.c_str());
          curl_mime_data(part, field.value.data(), field.value.size());
          if (!field.fileName.empty()) {
            curl_mime_filename(part, field.fileName.c_str());
            if (!field.contentType.empty()) curl_mime_type(part, field.contentType.c_str());
          }
        }
        curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
      } else {
        const std::string body = EncodeForm(request_.form);
        // The size goes first because COPYPOSTFIELDS copies that many bytes at the time of the
        // call; the copy is needed since body is a local.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.c_str());
      }
    }
    client_->Add(*this);
  }

  // Called by the client when curl reports the end of the request.
  void Finish(CURLcode code) {
    // The handle must leave the multi handle before End or a new Begin frees it, so this comes
    // first on every path.
    client_->Remove(*this);
    if (code != CURLE_OK) {
      // Both flags are set by OnBody, which stops curl by returning 0. They are tested before
      // curl's own text, which would report no more than a failed write.
      if (tooLarge_) return Fail("the reply is larger than " + std::to_string(limit_) + " bytes");
      if (sinkFailed_) return Fail("the reply could not be stored");
      std::string text = curl_easy_strerror(code);
      if (errorText_[0]) text += std::string(": ") + errorText_;
      return Fail(text);
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      // The location string belongs to the easy handle; Redirect receives it as a std::string
      // copy, which outlives the Release in Begin. A 3xx reply without a location ends as an
      // ordinary reply and keeps its body.
      curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
      if (location && *location) return Redirect(static_cast<int>(status), location);
    }
    if (status >= 400) {
      response_.error = statusLine_.empty() ? "HTTP " + std::to_string(status) : statusLine_;
      response_.body.clear();
    }
    End();
  }

  // Called by the client at every pump: the time limits, on the device clock.
  void CheckTime(double now) {
    if (!connected_) {
      // Pretransfer time stays 0 until name lookup, connection and TLS handshake are over, so the
      // connect limit covers them all and the idle limit counts from the pump that first sees it
      // set.
      curl_off_t pretransfer = 0;
      curl_easy_getinfo(easy_, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
      if (pretransfer > 0) {
        connected_ = true;
        lastActivity_ = now;
      }
    }
    const auto& limits = client_->limits_;
    // Limits are tested only when someone pumps: a request begun at 100 with a connectSeconds of
    // 15 fails at the first pump at 115 or later.
    if (!connected_ && now - startedAt_ >= limits.connectSeconds) {
      client_->Remove(*this);
      return Fail("no connection within " +
                  std::to_string(static_cast<int>(limits.connectSeconds)) + " s");
    }
    if (connected_ && now - lastActivity_ >= limits.idleSeconds) {
      client_->Remove(*this);
      return Fail("no data for " + std::to_string(static_cast<int>(limits.idleSeconds)) + " s");
    }
  }

  // The client is going away first; the transfer ends without a reply.
  void Orphan() {
    // The client has already taken the handle off the multi handle. Clearing client_ keeps the
    // destructor, IsDone and Touch from reaching a client that is gone.
    Release();
    client_ = nullptr;
    if (!done_) Fail("the transport was shut down");
  }

  void* handle() const { return easy_; }

 private:
  void Redirect(int status, const std::string& location) {
    // Counted over the whole chain: with maxRedirects at 5, the sixth redirect fails.
    if (++redirects_ > client_->limits_.maxRedirects) return Fail("too many redirects");
    const std::string next = ResolveLocation(request_.url, location);
    if (next.rfind("https://", 0) != 0)
      return Fail("a redirect to a non-https address was refused");
    const bool crosses = UrlOrigin(next) != origin_;
    // 307 and 308 repeat the request with its method and form; other redirects turn it into a GET
    // without a form.
    const bool keepsBody = status == 307 || status == 308;
    // A form may hold secrets as much as a header does: it never follows to another host.
    if (crosses && keepsBody && request_.method == HttpRequest::Method::Post)
      return Fail("a redirect of a form to another host was refused");
    if (!keepsBody) {
      request_.method = HttpRequest::Method::Get;
      request_.form.clear();
    }
    crossedOrigin_ = crossedOrigin_ || crosses;
    request_.url = next;
    Begin();
  }

  void Fail(std::string text) {
    response_.error = std::move(text);
    response_.body.clear();
    End();
  }

  void End() {
    // The one place where a transfer becomes done; failures and complete replies both pass through
    // it.
    done_ = true;
    Release();
  }

  void Release() {
    // The easy handle goes first, as it still refers to the mime parts and the header list.
    // Cleared pointers make a second call harmless. The handle must be off the multi handle by
    // now.
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    if (mime_) curl_mime_free(mime_);
    mime_ = nullptr;
    if (headers_) curl_slist_free_all(headers_);
    headers_ = nullptr;
  }

  void Touch() { lastActivity_ = client_ ? client_->clock_.Now() : lastActivity_; }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    t.Touch();
    // Tested before anything is stored, for sinks too. A reply of exactly limit_ bytes passes:
    // with a limit of 1000 and 900 received, 100 more are taken and 101 abort the transfer.
    if (t.received_ + bytes > t.limit_) {
      t.tooLarge_ = true;
      return 0;  // aborts the transfer
    }
    t.received_ += bytes;
    if (t.request_.bodySink) {
      if (!t.request_.bodySink->Write(std::string_view(data, bytes))) {
        t.sinkFailed_ = true;
        return 0;
      }
      return bytes;
    }
    t.response_.body.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    t.Touch();
    std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      t.statusLine_ = line;
      t.response_.body.clear();  // a reply after an interim one starts afresh
      t.received_ = 0;
      if (t.request_.bodySink) t.request_.bodySink->Restart();
    }
    return bytes;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto& t = *static_cast<CurlTransfer*>(self);
    // curl calls this at intervals even when nothing moves, so only a changed count may reset the
    // idle time; otherwise the limit would never be reached.
    if (dlnow != t.lastDown_ || ulnow != t.lastUp_) {
      t.lastDown_ = dlnow;
      t.lastUp_ = ulnow;
      t.Touch();
    }
    return 0;
  }

  // Not owned; null once the client has orphaned the transfer.
  CurlHttpClient* client_;
  HttpRequest request_;
  std::string origin_;  // of the first address
  uint64_t limit_ = 0;
  HttpResponse response_;
  std::string statusLine_;
  std::string caBlob_;
  CURL* easy_ = nullptr;
  curl_mime* mime_ = nullptr;
  curl_slist* headers_ = nullptr;
  // curl writes here through a pointer kept in the easy handle, so the buffer has to live as long
  // as that handle.
  char errorText_[CURL_ERROR_SIZE] = {};
  double startedAt_ = 0;
  double lastActivity_ = 0;
  curl_off_t lastUp_ = 0;
  curl_off_t lastDown_ = 0;
  int redirects_ = 0;
  bool crossedOrigin_ = false;
  bool connected_ = false;
  bool tooLarge_ = false;
  bool sinkFailed_ = false;
  uint64_t received_ = 0;  // body bytes of the current reply
  bool done_ = false;
};

// Clock and certificate store are kept by reference and must outlive the client; the limits are
// copied.
CurlHttpClient::CurlHttpClient(const Clock& clock, const CertificateStore& certificates,
                               HttpLimits limits)
    : clock_(clock), certificates_(certificates), limits_(limits) {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Each handle is detached before Orphan frees it, and the multi handle is cleaned up last, once
  // it is empty.
  auto active = active_;
  for (auto& [handle, transfer] : active) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), handle);
    transfer->Orphan();
  }
  active_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::unique_ptr<HttpTransfer> CurlHttpClient::Start(HttpRequest request) {
  // Copied because the request is moved into the transfer before the address is needed.
  const std::string address = request.url;
  auto transfer = std::make_unique<CurlTransfer>(*this, std::move(request));
  if (FaultInjection::Hit(FaultSite::Request, address))
    transfer->Refuse("the connection was lost: injected fault");
  else
    transfer->Begin();
  return transfer;
}

void CurlHttpClient::Add(CurlTransfer& transfer) {
  if (!multi_) return;
  active_[transfer.handle()] = &transfer;
  curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(transfer.handle()));
}

void CurlHttpClient::Remove(CurlTransfer& transfer) {
  // A transfer that failed before Add, or was removed already, is not found and nothing happens,
  // so callers need not check first.
  auto it = active_.find(transfer.handle());
  if (it == active_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(it->first));
  active_.erase(it);
}

void CurlHttpClient::Pump() {
  if (!multi_) return;
  pumping_ = true;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  // Finish may add or erase entries of active_, so each message is looked up afresh. The result is
  // passed by value because removing the handle invalidates the message.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = active_.find(message->easy_handle);
    if (it != active_.end()) it->second->Finish(message->data.result);
  }
  const double now = clock_.Now();
  auto active = active_;  // a transfer that times out leaves the map
  for (auto& [handle, transfer] : active)
    if (active_.count(handle)) transfer->CheckTime(now);
  pumping_ = false;
}

}  // namespace tw::platform::desktop
