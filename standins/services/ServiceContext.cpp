/*
 * Holds the checks that open a call and the wrappers that turn a thrown Refusal into a reply. A
 * route inside Reply or Guard can call RequireGameKey or RequireSignedIn and go on as if they had
 * succeeded, because a failure leaves by exception.
 */
#include "services/ServiceContext.h"

namespace Services {

// The prefix is matched exactly, including case: "Bearer abc" gives "abc", while "bearer abc" or
// the prefix alone gives "".
std::string BearerToken(const std::string& header) {
  constexpr std::string_view kPrefix = "Bearer ";
  if (header.size() <= kPrefix.size() || header.compare(0, kPrefix.size(), kPrefix) != 0) return {};
  return header.substr(kPrefix.size());
}

std::string ServiceContext::RequireGameKey(const httplib::Request& request) const {
  std::string key = request.get_header_value("X-Game");
  if (!settings.IsGameKey(key))
    throw Refusal::Call(403, kUnknownGameKey,
                        key.empty() ? "Missing game key" : "Unknown game key");
  return key;
}

Caller ServiceContext::RequireSignedIn(const httplib::Request& request) const {
  const std::string gameKey = RequireGameKey(request);
  const std::string token = BearerToken(request.get_header_value("X-Authorization"));
  if (token.empty()) throw Refusal::Call(401, 401, "Not signed in");
  const auto holder = tokens.Find(TokenKind::Access, token);
  if (!holder) throw Refusal::Call(401, 401, "Unknown token");
  // Tested before the expiry, so an expired token of another game is refused as being for another
  // game.
  if (holder->gameKey != gameKey)
    throw Refusal::Call(401, kTokenForAnotherGame, "The token is for another game");
  // A token is still good in the very millisecond it expires.
  if (holder->expiresMs < Now()) throw Refusal::Call(401, kTokenExpired, "The token has expired");
  return {holder->subject, gameKey};
}

std::string ServiceContext::DownloadUrl(const std::string& blobId) const {
  return signer.DownloadUrl(blobId, Now() + settings.downloadLinkSeconds * 1000);
}

httplib::Server::Handler Reply(EnvelopeHandler handler) {
  return
      [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
          // The form is read inside the try, so a Refusal thrown while reading it is sent as well.
          SendData(response, handler(request, Form::Read(request)));
        } catch (const Refusal& refusal) {
          SendRefusal(response, refusal);
        }
      };
}

httplib::Server::Handler Guard(httplib::Server::Handler handler) {
  return
      [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
          handler(request, response);
        } catch (const Refusal& refusal) {
          SendRefusal(response, refusal);
        }
      };
}

}  // namespace Services
