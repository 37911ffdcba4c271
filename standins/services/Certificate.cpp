/*
 * Makes the server's key and self-signed certificate with OpenSSL and keeps them as two PEM files.
 * EnsureCertificate returns at once when both files exist; otherwise MakePair builds the pair in
 * memory, and only a complete pair goes on to WriteFileAtomically. Errors travel as texts, and the
 * paths are returned either way.
 */
#include "services/Certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "services/AtomicFile.h"

namespace Services {
namespace {

// Puts the OpenSSL free function into the pointer's type, so that each early return below releases
// what was made so far.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

// The memory belongs to the BIO and goes with it, so the text is copied out.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, because it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
      X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  // X509_add_ext stores a copy, so the extension is still freed here; -1 appends it at the end.
  return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

// The PEM texts of a new key and certificate, or an error.
std::string MakePair(std::string& keyPem, std::string& certificatePem) {
  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  if (!key) return "cannot make a key";
  Owned<X509, X509_free> certificate(X509_new());
  if (!certificate) return "cannot make a certificate";
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(certificate.get(), 2);
  // A random serial, so that a client that saw an earlier certificate does not mix them up.
  Owned<BIGNUM, BN_free> serial(BN_new());
  BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
  BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get()));
  // Valid from an hour ago, so that a client whose clock runs a little behind accepts it, until
  // 315360000 seconds from now, ten years of 365 days.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 10L * 365 * 24 * 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("local-services"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  if (!AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
      !AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth"))
    return "cannot add the certificate's extensions";
  // Signing comes last, since the signature covers the fields and extensions set above.
  if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
    return "cannot sign the certificate";

  Owned<BIO, BIO_free_all> keyBio(BIO_new(BIO_s_mem()));
  Owned<BIO, BIO_free_all> certificateBio(BIO_new(BIO_s_mem()));
  if (!PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
      !PEM_write_bio_X509(certificateBio.get(), certificate.get()))
    return "cannot write the key or certificate";
  keyPem = BioText(keyBio.get());
  certificatePem = BioText(certificateBio.get());
  return {};
}

}  // namespace

CertificateFiles EnsureCertificate(const std::filesystem::path& dataDir, std::string& error) {
  CertificateFiles files{dataDir / "certificate.pem", dataDir / "key.pem"};
  // When either file is missing both are made anew, as a certificate left over would not match a
  // new key.
  if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.key))
    return files;
  std::string keyPem;
  std::string certificatePem;
  error = MakePair(keyPem, certificatePem);
  if (!error.empty()) return files;
  // The key first: a certificate on disk promises that its key is there too.
  error = WriteFileAtomically(files.key, keyPem, 0600);
  if (error.empty()) error = WriteFileAtomically(files.certificate, certificatePem, 0644);
  return files;
}

}  // namespace Services
