// The server's own TLS identity: a self-signed certificate for 127.0.0.1 and localhost, made
// on first start and kept in the data folder (the key readable by the owner only). Called once,
// from the starting thread.
#pragma once

#include <filesystem>
#include <string>

namespace Services {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// Keeps an existing pair; otherwise makes a new EC P-256 key and certificate. Empty `error` on
// success.
[[nodiscard]] CertificateFiles EnsureCertificate(const std::filesystem::path& dataDir,
                                                 std::string& error);

}  // namespace Services
