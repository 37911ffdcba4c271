#include "services/Refusal.h"

namespace Services {
namespace {

void SendEnvelope(httplib::Response& response, int httpStatus, int status, int code,
                  const std::string& message, Json data) {
  // `data` goes last: the app cuts lists out of the text up to the last "]".
  Json envelope;
  envelope["status"] = status;
  envelope["code"] = code;
  envelope["message"] = message;
  envelope["data"] = std::move(data);
  response.status = httpStatus;
  response.set_content(envelope.dump(), "application/json");
}

}  // namespace

void SendData(httplib::Response& response, Json data) {
  SendEnvelope(response, 200, 200, 0, "OK", std::move(data));
}

void SendRefusal(httplib::Response& response, const Refusal& refusal) {
  SendEnvelope(response, refusal.httpStatus, refusal.status, refusal.code, refusal.what(), nullptr);
}

}  // namespace Services
