/*
 * Encrypts and decrypts short texts with OpenSSL's AES-256-GCM and keeps the 32-byte key in a
 * file. Seal and Open both get the key from LoadKey, which caches it in key_ after the first
 * success; Seal lets it make a missing key, Open does not. Seal packs nonce, cipher text and tag
 * into one buffer and turns it into prefixed base64, and Open undoes these steps in reverse.
 * Failures come back as a Result with a reason.
 */
#include "platform/TokenSealer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"

namespace tw::platform {

namespace {

constexpr std::string_view kPrefix = "tw1:";
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// Tokens are a few hundred bytes; anything much larger is not one of ours.
constexpr size_t kMaxSealedBytes = 64 * 1024;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Base64(const std::vector<uint8_t>& bytes) {
  // EVP_EncodeBlock also writes a terminating zero, hence the extra byte, and leaves it out of the
  // count it returns. For 28 bytes the buffer is 4 * 10 + 1 = 41 and the text is cut to 40
  // characters.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

Result<std::vector<uint8_t>> Unbase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return Fail("the sealed text is damaged");
  std::vector<uint8_t> out(text.size() / 4 * 3);
  // EVP_DecodeBlock works on whole groups of four and counts padding as data: the 40 characters
  // made from 28 bytes come back as 30 bytes.
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return Fail("the sealed text is damaged");
  size_t size = static_cast<size_t>(n);
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;  // padding
  out.resize(size);
  return out;
}

}  // namespace

TokenSealer::TokenSealer(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

Result<TokenSealer::Key> TokenSealer::LoadKey(bool create) {
  if (key_) return *key_;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(keyFile_, ec)) {
    auto bytes = ReadWholeFile(keyFile_, 1024);
    if (!bytes) return Fail("the token key cannot be read: " + bytes.error());
    // A key file of the wrong size is an error and is not replaced, since a new key would open
    // nothing that was sealed before.
    if (bytes->size() != Key().size()) return Fail("the token key file is damaged");
    Key key;
    std::copy(bytes->begin(), bytes->end(), key.begin());
    key_ = key;
    return key;
  }
  // Open stops here: a key made now could not open a text that already exists.
  if (!create) return Fail("there is no token key");

  Key key;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
    return Fail("no random bytes for the token key");
  // The folder is the user's alone before the key lands in it, so no copy is ever readable.
  const auto folder = keyFile_.parent_path();
  fs::create_directories(folder, ec);
  if (ec) return Fail("the key folder cannot be made: " + ec.message());
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return Fail("the key folder cannot be closed to others: " + ec.message());
  if (auto written = WriteFileAtomic(keyFile_, std::span<const uint8_t>(key)); !written)
    return Fail("the token key cannot be written: " + written.error());
  // WriteFileAtomic creates the file as 0644, so until this call only the closed folder keeps
  // other users out.
  fs::permissions(keyFile_, fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace, ec);
  if (ec) return Fail("the token key cannot be closed to others: " + ec.message());
  // The key is cached only after it is stored and closed to others, so no text is ever sealed
  // under a key that exists in memory alone.
  key_ = key;
  return key;
}

Result<std::string> TokenSealer::Seal(std::string_view plain, std::string_view label) {
  if (plain.size() > kMaxSealedBytes) return Fail("the text is too long to seal");
  auto key = LoadKey(true);
  if (!key) return Fail(key.error());
  // The layout is nonce, cipher text, tag. A text of 5 bytes gives 12 + 5 + 16 = 33 bytes, with
  // the cipher text at offset 12 and the tag at 17.
  std::vector<uint8_t> out(kNonceBytes + plain.size() + kTagBytes);
  // Each call needs a fresh nonce: using one twice under the same key breaks GCM's protection.
  if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1)
    return Fail("no random bytes for sealing");

  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0;
  // The order is fixed by GCM: key and nonce, then the label with a null output (authenticated but
  // not stored), then the text; the tag can be fetched only after the final step.
  const bool sealed =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), out.data()) &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(label.data()),
                        static_cast<int>(label.size())) &&
      EVP_EncryptUpdate(ctx.get(), out.data() + kNonceBytes, &n,
                        reinterpret_cast<const uint8_t*>(plain.data()),
                        static_cast<int>(plain.size())) &&
      EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceBytes + n, &n) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          out.data() + kNonceBytes + plain.size());
  if (!sealed) return Fail("sealing failed");
  return std::string(kPrefix) + Base64(out);
}

Result<std::string> TokenSealer::Open(std::string_view sealed, std::string_view label) {
  // Twice the limit leaves room for base64's growth: the longest text, 65536 bytes, becomes 65564
  // with nonce and tag, and 87424 characters with the prefix.
  if (sealed.size() > kMaxSealedBytes * 2 || sealed.substr(0, kPrefix.size()) != kPrefix)
    return Fail("the text is not sealed");
  auto bytes = Unbase64(sealed.substr(kPrefix.size()));
  if (!bytes) return Fail(bytes.error());
  // Exactly 28 bytes is valid: it is a sealed empty text.
  if (bytes->size() < kNonceBytes + kTagBytes) return Fail("the sealed text is damaged");
  auto key = LoadKey(false);
  if (!key) return Fail(key.error());

  const size_t length = bytes->size() - kNonceBytes - kTagBytes;
  std::string plain(length, '\0');
  std::vector<uint8_t> tag(bytes->end() - kTagBytes, bytes->end());
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0;
  // The tag must be set before EVP_DecryptFinal_ex, which compares it. Until that succeeds `plain`
  // holds unverified bytes, so it is returned only when the whole chain has passed.
  const bool opened =
      ctx &&
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes->data()) &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(label.data()),
                        static_cast<int>(label.size())) &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()), &n,
                        bytes->data() + kNonceBytes, static_cast<int>(length)) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                          tag.data()) &&
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()) + n, &n) > 0;
  if (!opened) return Fail("the sealed text does not open with this key");
  return plain;
}

}  // namespace tw::platform
