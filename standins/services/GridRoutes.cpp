// The grid promotion: its metadata document at "/info", with this server's address put in for
// "{origin}", and its pictures, from DATA/content/grid/ when a file is there, else drawn.
#include "services/GridArt.h"
#include "services/PromoFiles.h"
#include "services/Refusal.h"
#include "services/Routes.h"

namespace Services {
namespace {

constexpr std::uintmax_t kMaxGridFile = std::uintmax_t{16} << 20;

}  // namespace

void AddGridPromoRoutes(httplib::Server& server, ServiceContext& c) {
  const std::filesystem::path folder = c.content.folder() / "grid";
  server.Get("/info", Guard([&c, folder](const httplib::Request&, httplib::Response& response) {
               auto text = ReadPromoFile(folder / "metadata.json", kMaxGridFile);
               if (!text) throw Refusal::Unreadable(404, "No grid metadata");
               response.set_content(WithOrigin(std::move(*text), c.origin), "application/json");
             }));
  server.Get(R"(/grid/([a-z_]{1,40}-(icon|[0-9]{2,4}x[0-9]{2,4}))\.png)",
             Guard([folder](const httplib::Request& request, httplib::Response& response) {
               const std::string name = request.matches[1];
               if (auto file = ReadPromoFile(folder / (name + ".png"), kMaxGridFile)) {
                 response.set_content(*file, "image/png");
                 return;
               }
               auto drawn = DrawGridPicture(name);
               if (!drawn || drawn->empty()) throw Refusal::Unreadable(404, "No such picture");
               response.set_content(std::string(drawn->begin(), drawn->end()), "image/png");
             }));
}

}  // namespace Services
