/*
 * Issues and checks signed permissions that the client carries itself. An upload form packs its
 * limits into a Base64 policy and signs that text; the check verifies the signature first, then
 * the limits, and spends the nonce through the TokenStore last. A download link signs only the
 * blob id and the expiry and leaves no record, so it works repeatedly until it runs out.
 */
#include "services/StorageSigner.h"

#include "services/Digest.h"
#include "services/Form.h"
#include "services/Json.h"

namespace Services {
namespace {

// The first word keeps download signatures apart from upload ones under the same secret. The line
// breaks keep the fields apart: "ab" with "12" and "ab1" with "2" give different texts.
std::string DownloadText(const std::string& blobId, const std::string& expires) {
  return "download\n" + blobId + "\n" + expires;
}

Refusal Forbidden(const std::string& why) { return Refusal::Unreadable(403, why); }

}  // namespace

Json StorageSigner::UploadForm(const std::string& cellId, const std::string& playerId,
                               std::int64_t nowMs, std::int64_t lifetimeMs, std::int64_t maxBytes) {
  // Both values are in milliseconds, while Settings counts seconds: 15 minutes are 900 there and
  // 900000 here.
  const std::int64_t expires = nowMs + lifetimeMs;
  // The nonce makes the form single-use: the upload spends it.
  const std::string nonce = tokens_.Issue(TokenKind::StorageForm, cellId, playerId, expires);
  Json policy;
  policy["cell"] = cellId;
  policy["player"] = playerId;
  policy["expires"] = expires;
  policy["maxBytes"] = maxBytes;
  policy["nonce"] = nonce;
  const std::string encoded = Base64Encode(policy.dump());
  Json form;
  form["actionUrl"] = origin_ + "/storage/upload";
  form["key"] = "cells/" + cellId;
  form["policy"] = encoded;
  form["signature"] = HmacSha256Hex(secret_, "upload\n" + encoded);
  return form;
}

UploadGrant StorageSigner::SpendUploadForm(const std::string& key, const std::string& policy,
                                           const std::string& signature, std::size_t fileBytes,
                                           std::int64_t nowMs) {
  // Signs the encoded text exactly as received, so the result does not depend on how JSON orders
  // or spaces its members, and nothing unsigned gets parsed.
  if (!EqualInConstantTime(signature, HmacSha256Hex(secret_, "upload\n" + policy)))
    throw Forbidden("The upload form's signature does not match");
  const auto decoded = Base64Decode(policy);
  std::string error;
  const auto document = decoded ? ParseJson(*decoded, error) : std::nullopt;
  if (!document || !document->is_object())
    throw Forbidden("The upload form's policy is unreadable");
  UploadGrant grant;
  std::int64_t expires = 0;
  std::string nonce;
  try {
    grant.cellId = document->at("cell").get<std::string>();
    grant.playerId = document->at("player").get<std::string>();
    grant.maxBytes = document->at("maxBytes").get<std::int64_t>();
    expires = document->at("expires").get<std::int64_t>();
    nonce = document->at("nonce").get<std::string>();
  } catch (const nlohmann::json::exception&) {
    throw Forbidden("The upload form's policy is unreadable");
  }
  if (key != "cells/" + grant.cellId) throw Forbidden("The upload form is for another cell");
  if (expires < nowMs) throw Forbidden("The upload form has expired");
  if (static_cast<std::int64_t>(fileBytes) > grant.maxBytes)
    throw Refusal::Unreadable(413, "The file is larger than the upload form allows");
  // Spending removes the nonce, so it follows all the other checks: a file refused for its size
  // leaves the form usable.
  const auto holder = tokens_.Consume(TokenKind::StorageForm, nonce);
  if (!holder || holder->subject != grant.cellId)
    throw Forbidden("The upload form has been used already");
  return grant;
}

std::string StorageSigner::DownloadUrl(const std::string& blobId, std::int64_t expiresMs) const {
  if (blobId.empty()) return {};
  const std::string expires = std::to_string(expiresMs);
  return origin_ + "/storage/files/" + blobId + "?expires=" + expires +
         "&signature=" + HmacSha256Hex(secret_, DownloadText(blobId, expires));
}

bool StorageSigner::IsDownloadAllowed(const std::string& blobId, const std::string& expires,
                                      const std::string& signature, std::int64_t nowMs) const {
  const auto until = ParseInteger(expires, 0, INT64_MAX);
  // The expiry is signed as text, so even another spelling of the same number fails. The last
  // millisecond still counts as valid.
  return until && *until >= nowMs &&
         EqualInConstantTime(signature, HmacSha256Hex(secret_, DownloadText(blobId, expires)));
}

}  // namespace Services
