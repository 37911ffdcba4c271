// The lobby: hands out a room of the relay and the one-time token of its first login.
#include "services/Relay.h"
#include "services/Routes.h"

namespace Services {
namespace {

// A failed answer leaves here as an exception, so the ticket's fields are read only when `ok` is
// set.
Json Ticket(const LobbyAnswer& answer) {
  if (!answer.ok) throw Refusal::Call(answer.code, answer.code, answer.message);
  Json data;
  data["domain"] = answer.ticket.domain;
  data["port"] = answer.ticket.port;
  data["token"] = answer.ticket.token;
  data["expiredTime"] = answer.ticket.expiredTime;
  return data;
}

// Tests presence only; the text is passed on as received.
std::string Required(const Form& form, const char* name) {
  auto value = form.Get(name);
  if (!value) throw Refusal::BadField(std::string("The field ") + name + " is missing");
  return *value;
}

// Who asks: the player's sign-in when there is one, and where the call comes from.
std::string WhoAsks(const httplib::Request& request) {
  return request.get_header_value("X-Authorization") + "@" + request.remote_addr;
}

}  // namespace

// The handlers keep `c` and `relay` by reference, so both must outlive the server.
void AddLobbyRoutes(httplib::Server& server, ServiceContext& c, Relay& relay) {
  server.Post("/lobby/room/create",
              Reply([&c, &relay](const httplib::Request& request, const Form& form) {
                // The result is not used: the call is here to stop the request by throwing, before
                // any field is read or the relay is asked.
                c.RequireGameKey(request);
                // C++ leaves the order of arguments open, so when several fields are missing,
                // either may be the one reported.
                return Ticket(relay.Create(Required(form, "gameId"), Required(form, "gameVersion"),
                                           WhoAsks(request)));
              }));
  server.Post("/lobby/room/find",
              Reply([&c, &relay](const httplib::Request& request, const Form& form) {
                c.RequireGameKey(request);
                return Ticket(relay.Find(Required(form, "gameId"), Required(form, "gameVersion"),
                                         Required(form, "room"), WhoAsks(request)));
              }));
  server.Post("/lobby/room/quick_join",
              Reply([&c, &relay](const httplib::Request& request, const Form& form) {
                c.RequireGameKey(request);
                return Ticket(relay.QuickJoin(Required(form, "gameId"),
                                              Required(form, "gameVersion"), WhoAsks(request)));
              }));
}

}  // namespace Services
