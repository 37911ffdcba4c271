// The groups of routes the server answers, one source file each. Called once, by the server,
// before it starts listening.
#pragma once

#include <httplib.h>

#include "services/ServiceContext.h"

namespace Services {

// Sign-in, refresh, server time, the player's profile, age and advertising id.
void AddAuthRoutes(httplib::Server& server, ServiceContext& context);
// Cloud cells, second version.
void AddCellRoutes(httplib::Server& server, ServiceContext& context);
// Game data and cells, first version.
void AddGameDataRoutes(httplib::Server& server, ServiceContext& context);
void AddControllerConfigRoutes(httplib::Server& server, ServiceContext& context);
// The storage behind the signed upload form, and signed downloads.
void AddStorageRoutes(httplib::Server& server, ServiceContext& context);
// Remote configuration files, forced update, newsletter.
void AddGeneralRoutes(httplib::Server& server, ServiceContext& context);
// Legal index, country table, news, link table and the readable pages.
void AddWebRoutes(httplib::Server& server, ServiceContext& context);
// The game-services stand-in: local players, one-time sign-in codes, leaderboards.
void AddPlayRoutes(httplib::Server& server, ServiceContext& context);

class Relay;
// The lobby's rooms on the relay of online two-player play.
void AddLobbyRoutes(httplib::Server& server, ServiceContext& context, Relay& relay);
// The cross-promotion router and its GIFs.
void AddPromoRoutes(httplib::Server& server, ServiceContext& context);
// The grid promotion's metadata and pictures.
void AddGridPromoRoutes(httplib::Server& server, ServiceContext& context);

// The method a POST stands for through "X-HTTP-Method-Override", upper-case.
[[nodiscard]] std::string MethodOf(const httplib::Request& request);

}  // namespace Services
