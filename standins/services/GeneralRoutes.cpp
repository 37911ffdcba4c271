// Requests that belong to no player: the remote configuration files, the forced-update check
// and the newsletter subscription.
#include <regex>

#include "services/Digest.h"
#include "services/Routes.h"

namespace Services {
namespace {

// The handler holds `c` by reference and `name` as a bare pointer, so both must outlive the
// server. Read is called again for each request, and an empty result becomes a 404.
httplib::Server::Handler Document(ServiceContext& c, const char* name) {
  return Guard([&c, name](const httplib::Request&, httplib::Response& response) {
    const auto text = c.content.Read(name);
    if (!text) throw Refusal::Unreadable(404, std::string("No document ") + name);
    response.set_content(*text, "text/plain; charset=utf-8");
  });
}

bool IsMailAddress(const std::string& address) {
  static const std::regex kShape(
      R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,})");
  return address.size() <= 254 && std::regex_match(address, kShape);
}

// The mailing list answers with its own records, handed over as text inside `data`.
std::string ProblemRecord(const std::string& detail) {
  Json r;
  r["type"] = "about:blank";
  r["title"] = "Invalid Resource";
  r["status"] = "400";
  r["detail"] = detail;
  r["instance"] = RandomHex(8);
  return r.dump();
}

std::string MemberRecord(const std::string& id, const std::string& address) {
  Json r;
  r["id"] = id;
  r["email_address"] = address;
  // Cut from the stored id, so a repeated subscription reports the same value again.
  r["unique_email_id"] = id.substr(0, 10);
  r["email_type"] = "html";
  r["status"] = "subscribed";
  r["source"] = "API - Generic";
  r["tags_count"] = "0";
  r["list_id"] = "local";
  return r.dump();
}

}  // namespace

void AddGeneralRoutes(httplib::Server& server, ServiceContext& c) {
  server.Get("/CindralStandalone/config.txt", Document(c, Content::kGameConfig));
  server.Get("/CindralStandalone/controller_mapping.txt", Document(c, Content::kControllerMapping));

  server.Get(R"(/api/common/update/force/(\d{1,9})/(\d{1,9}))",
             Reply([&c](const httplib::Request& request, const Form&) {
               c.RequireGameKey(request);
               // Only the second number of the path is compared. The route admits at most nine
               // digits, so stoll can neither fail nor overflow here.
               const std::int64_t version = std::stoll(request.matches[2]);
               const bool supported = version >= c.settings.minimumVersion;
               Json data;
               data["supported"] = supported;
               data["downloadUrl"] = supported ? "" : c.settings.updateUrl;
               data["version"] = c.settings.latestVersion;
               return data;
             }));

  server.Get(R"(/api/common/mailchimp/subscribed/(.+))",
             Reply([&c](const httplib::Request& request, const Form&) {
               const std::string gameKey = c.RequireGameKey(request);
               const std::string address = request.matches[1];
               // A malformed address is not thrown as a refusal: the record goes back as a JSON
               // string, the same form as the success answer.
               if (!IsMailAddress(address))
                 return Json(ProblemRecord("\"" + address.substr(0, 64) +
                                           "\" does not look like a valid e-mail address."));
               std::string lowered = address;
               for (char& ch : lowered)
                 ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
               const std::string id = c.db.Atomically([&] {
                 const auto rows =
                     c.db.Query("SELECT id FROM subscribers WHERE address = ?", {lowered});
                 if (!rows.empty()) return rows[0].Text(0);
                 std::string fresh = RandomHex(16);
                 c.db.Execute(
                     "INSERT INTO subscribers (address, id, game_key, created_ms) VALUES (?,?,?,?)",
                     {lowered, fresh, gameKey, c.Now()});
                 return fresh;
               });
               return Json(MemberRecord(id, address));
             }));
}

}  // namespace Services
