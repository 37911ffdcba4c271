// HTTPS requests for the app's services: one request in, one response out, never blocking the
// caller. A transfer advances whenever it is asked whether it is done, so a task that waits on it
// frame by frame drives it from the frame loop. Main thread only.
//
// The peer is always verified. A transfer gives up after `connectSeconds` without a connection or
// `idleSeconds` without a byte, both read on the device clock, and refuses a reply larger than
// its byte limit. Redirects are followed on https only; a redirect to another host drops the
// headers marked secret.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

struct HttpHeader {
  std::string name;
  std::string value;
  // Sent to the first host only, never to another one on a redirect.
  bool secret = false;
};

// One field of a form; with a file name it is a file part of a multipart form.
struct HttpFormField {
  std::string name;
  std::string value;
  std::string fileName;     // empty: a text field
  std::string contentType;  // of a file part
};

// Takes a reply body piece by piece as it arrives, instead of the response holding it: for
// downloads that go straight to a file. The byte limit still counts every piece.
class HttpBodySink {
 public:
  virtual ~HttpBodySink() = default;
  // What came so far belonged to a reply that is not the final one (a redirect); start again.
  virtual void Restart() = 0;
  // False ends the transfer with an error.
  [[nodiscard]] virtual bool Write(std::string_view bytes) = 0;
};

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  // A POST sends its fields URL-encoded, or as multipart/form-data when one is a file part.
  std::vector<HttpFormField> form;
  // The largest reply body taken; 0 keeps the client's limit.
  uint64_t maxResponseBytes = 0;
  // When set, the body goes here and the response's `body` stays empty.
  std::shared_ptr<HttpBodySink> bodySink;
};

struct HttpResponse {
  // Empty on success; otherwise why no usable reply came: the transport's description, or the
  // HTTP status line for a status of 400 or more.
  std::string error;
  int status = 0;  // the HTTP status, 0 when none arrived
  std::string body;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

// One request under way. Destroying it before it is done cancels it.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  // Advances every transfer of the client without waiting; true once this one has ended.
  [[nodiscard]] virtual bool IsDone() = 0;
  // Valid once IsDone() answered true.
  [[nodiscard]] virtual const HttpResponse& response() const = 0;
};

struct HttpLimits {
  double connectSeconds = 10;
  double idleSeconds = 30;
  uint64_t maxResponseBytes = uint64_t{64} << 20;
  int maxRedirects = 5;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts at once. Transfers must not outlive the client.
  [[nodiscard]] virtual std::unique_ptr<HttpTransfer> Start(HttpRequest request) = 0;
};

}  // namespace tw::platform
