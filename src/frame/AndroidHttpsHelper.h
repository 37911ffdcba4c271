// Hands certificate text to the HTTPS plugin, whose class name is a setting of the build
// ("httpsHelperClass"). Without a plugin bridge the calls do nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tw {

class AndroidHttpsHelper {
 public:
  [[nodiscard]] static std::string JAVA_CLASS_NAME();
  // Trust this certificate beside the system's roots.
  [[nodiscard]] static platform::Status AddCertificate(std::string_view certFileContent);
  // Trust only this certificate.
  [[nodiscard]] static platform::Status TrustOnly(std::string_view certFileContent);
};

}  // namespace tw
