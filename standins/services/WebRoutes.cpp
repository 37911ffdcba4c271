// The documents the web view manager and the legal check download, the link table pointing at
// them, and the readable pages.
#include <array>

#include "services/Json.h"
#include "services/Routes.h"
#include "services/WebPages.h"

namespace Services {
namespace {

// The link table's language columns, in order: English (GB, US, AU), Spanish, French, German,
// Italian, Dutch, English (CA), Japanese, Portuguese, Russian.
constexpr std::array<const char*, 12> kColumnLanguages = {"en", "en", "en", "es", "fr", "de",
                                                          "it", "nl", "en", "ja", "pt", "ru"};

std::string LinkRow(const std::string& key, const std::string& link) {
  std::string row = key;
  for (std::size_t i = 0; i < kColumnLanguages.size(); ++i) row += "," + link;
  return row + "\n";
}

// A row of pages: each column's link asks for the page in that column's language.
std::string PageRow(const std::string& key, const std::string& link) {
  const char* joiner = link.find('?') == std::string::npos ? "?lang=" : "&lang=";
  std::string row = key;
  for (const char* language : kColumnLanguages) row += "," + link + joiner + language;
  return row + "\n";
}

std::string LinkTable(const ServiceContext& c) {
  const std::string ajax = c.origin + "/wp-admin/admin-ajax.php?game=" + c.settings.legalGameId;
  std::string legals = "Legals";
  for (const char* language : kColumnLanguages)
    legals += "," + c.origin + "/web/legals.json?lang=" + language;
  return legals + "\n" + PageRow("Social Feed", c.origin + "/web/news.html?t=us") +
         LinkRow("New Articles Check", ajax + "&action=latestarticle&t=us") +
         LinkRow("Legal Feed Index File for this game (json)", ajax + "&action=legals2-version") +
         PageRow("Privacy Policy", c.origin + "/web/privacy-policy.html") +
         PageRow("Terms of Use", c.origin + "/web/terms-of-use.html") +
         PageRow("FAQ", c.origin + "/web/faq.html") +
         PageRow("Contact", c.origin + "/web/contact.html");
}

std::string NewsTitle(const ServiceContext& c) {
  std::string error;
  const auto text = c.content.Read(Content::kLatestArticle);
  const auto item = text ? ParseJson(*text, error) : std::nullopt;
  if (item && item->is_object() && item->contains("title") && (*item)["title"].is_string())
    return (*item)["title"].get<std::string>();
  return "News";
}

}  // namespace

void AddWebRoutes(httplib::Server& server, ServiceContext& c) {
  server.Get("/wp-admin/admin-ajax.php",
             Guard([&c](const httplib::Request& request, httplib::Response& response) {
               if (request.get_param_value("game") != c.settings.legalGameId)
                 throw Refusal::Unreadable(404, "Unknown game");
               const std::string action = request.get_param_value("action");
               const char* name = action == "legals2-version" ? Content::kLegalIndex
                                  : action == "agegate"       ? Content::kCountryRegulation
                                  : action == "latestarticle" ? Content::kLatestArticle
                                                              : nullptr;
               if (!name) throw Refusal::Unreadable(404, "Unknown action");
               const auto text = c.content.Read(name);
               if (!text) throw Refusal::Unreadable(404, std::string("No document ") + name);
               response.set_content(*text, "application/json");
             }));

  server.Get("/web/links.csv", [&c](const httplib::Request&, httplib::Response& response) {
    response.set_content(LinkTable(c), "text/csv; charset=utf-8");
  });

  server.Get("/web/legals.json",
             [&c](const httplib::Request& request, httplib::Response& response) {
               // The legal pages in the language the document was asked for.
               const std::string language = request.get_param_value("lang");
               const bool plain =
                   !language.empty() && language.size() <= 3 &&
                   language.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
               const std::string query = plain ? "?lang=" + language : "";
               Json links;
               links["PP"] = c.origin + "/web/privacy-policy.html" + query;
               links["TOU"] = c.origin + "/web/terms-of-use.html" + query;
               response.set_content(links.dump(), "application/json");
             });

  server.Get(R"(/web/([a-z\-]+)\.html)",
             Guard([&c](const httplib::Request& request, httplib::Response& response) {
               const auto page = WebPage(request.matches[1].str(), c.settings.productName,
                                         NewsTitle(c), request.get_param_value("lang"));
               if (!page) throw Refusal::Unreadable(404, "No such page");
               // The pages carry no scripts, and the browser is told to run none.
               response.set_header("Content-Security-Policy",
                                   "default-src 'none'; style-src 'unsafe-inline'");
               response.set_content(*page, "text/html; charset=utf-8");
             }));
}

}  // namespace Services
