#include "frame/AndroidHttpsHelper.h"

#include <cstdint>
#include <vector>

#include "frame/BuildSettings.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {

platform::Status Send(const char* method, std::string_view pem) {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->plugins) return platform::Status::Ok();
  for (char c : pem)
    if (static_cast<unsigned char>(c) > 0x7F)
      return platform::Fail("certificate text is not ASCII");
  std::vector<uint8_t> bytes(pem.begin(), pem.end());
  auto result = device->plugins->CallStatic(AndroidHttpsHelper::JAVA_CLASS_NAME(), method,
                                            {platform::PluginValue(std::move(bytes))});
  return result.status();
}

}  // namespace

std::string AndroidHttpsHelper::JAVA_CLASS_NAME() { return BuildSettings::Get("httpsHelperClass"); }

platform::Status AndroidHttpsHelper::AddCertificate(std::string_view certFileContent) {
  return Send("addCertificate", certFileContent);
}

platform::Status AndroidHttpsHelper::TrustOnly(std::string_view certFileContent) {
  return Send("trustOnly", certFileContent);
}

}  // namespace tw
