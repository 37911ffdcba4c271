// The cross-promotion router, with this server's address put in for "{origin}", and the GIFs it
// names, read from DATA/content/promo/ at each request.
#include "services/PromoFiles.h"
#include "services/Refusal.h"
#include "services/Routes.h"

namespace Services {
namespace {

constexpr std::uintmax_t kMaxPromoFile = std::uintmax_t{8} << 20;

}  // namespace

void AddPromoRoutes(httplib::Server& server, ServiceContext& c) {
  const std::filesystem::path folder = c.content.folder() / "promo";
  server.Get("/CindralStandalone/Image/cpp/RouterMetaS.json",
             Guard([&c, folder](const httplib::Request&, httplib::Response& response) {
               auto text = ReadPromoFile(folder / "router.json", kMaxPromoFile);
               if (!text) throw Refusal::Unreadable(404, "No router");
               response.set_content(WithOrigin(std::move(*text), c.origin), "application/json");
             }));
  server.Get(R"(/CindralStandalone/Image/cpp/([A-Za-z0-9_-]{1,64})\.gif)",
             Guard([folder](const httplib::Request& request, httplib::Response& response) {
               auto bytes = ReadPromoFile(folder / (std::string(request.matches[1]) + ".gif"),
                                          kMaxPromoFile);
               if (!bytes) throw Refusal::Unreadable(404, "No such picture");
               response.set_content(*bytes, "image/gif");
             }));
}

}  // namespace Services
