// The cross-promotion router, with this server's address put in for "{origin}", and the GIFs it
// names, read from DATA/content/promo/ at each request.
#include <fstream>
#include <sstream>

#include "services/Refusal.h"
#include "services/Routes.h"

namespace Services {
namespace {

constexpr std::uintmax_t kMaxPromoFile = std::uintmax_t{8} << 20;

std::optional<std::string> ReadPromoFile(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPromoFile) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void AddPromoRoutes(httplib::Server& server, ServiceContext& c) {
  const std::filesystem::path folder = c.content.folder() / "promo";
  server.Get("/CindralStandalone/Image/cpp/RouterMetaS.json",
             Guard([&c, folder](const httplib::Request&, httplib::Response& response) {
               auto text = ReadPromoFile(folder / "router.json");
               if (!text) throw Refusal::Unreadable(404, "No router");
               for (size_t at = text->find("{origin}"); at != std::string::npos;
                    at = text->find("{origin}", at + c.origin.size()))
                 text->replace(at, 8, c.origin);
               response.set_content(*text, "application/json");
             }));
  server.Get(R"(/CindralStandalone/Image/cpp/([A-Za-z0-9_-]{1,64})\.gif)",
             Guard([folder](const httplib::Request& request, httplib::Response& response) {
               auto bytes = ReadPromoFile(folder / (std::string(request.matches[1]) + ".gif"));
               if (!bytes) throw Refusal::Unreadable(404, "No such picture");
               response.set_content(*bytes, "image/gif");
             }));
}

}  // namespace Services
