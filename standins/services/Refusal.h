// The reply envelope {"status", "code", "message", "data"} and the refusals a handler throws.
// A call the server understood answers HTTP 200 whatever its outcome; a request it cannot read
// answers an HTTP error with the same envelope. Request threads call it.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Services {

using Json = nlohmann::ordered_json;

// Envelope codes beyond the plain HTTP-like statuses.
enum Code : int {
  kSignInRefused = 140,
  kTokenForAnotherGame = 141,
  kTokenExpired = 142,
  kUnknownGameKey = 143,
  kNoControllerConfig = 147,
};

struct Refusal : std::runtime_error {
  Refusal(int httpStatus, int status, int code, const std::string& message)
      : std::runtime_error(message), httpStatus(httpStatus), status(status), code(code) {}
  int httpStatus;
  int status;
  int code;

  // A request the server cannot read: an HTTP error.
  [[nodiscard]] static Refusal Unreadable(int httpStatus, const std::string& message) {
    return {httpStatus, httpStatus, httpStatus, message};
  }
  // A call refused in the envelope, answered with HTTP 200.
  [[nodiscard]] static Refusal Call(int status, int code, const std::string& message) {
    return {200, status, code, message};
  }
  [[nodiscard]] static Refusal BadField(const std::string& message) {
    return Call(400, 400, message);
  }
  [[nodiscard]] static Refusal NotFound(const std::string& what) {
    return Call(404, 404, "No such " + what);
  }
  [[nodiscard]] static Refusal NotYours(const std::string& what) {
    return Call(403, 403, "The " + what + " belongs to another player");
  }
};

void SendData(httplib::Response& response, Json data);
void SendRefusal(httplib::Response& response, const Refusal& refusal);

}  // namespace Services
