/*
 * Brings up a local HTTPS server, its relay and its data folder, and takes the server down again.
 * Open builds everything into a local State and hands it to state_ only after the last step
 * succeeded, so a non-null state_ means a completed Open, which is what Serve and the destructor
 * test. Serve then blocks in the listener until Stop ends it. Those two may run on different
 * threads and agree through lifecycle_, stopped_, serving_ and finished_.
 */
#include "services/Server.h"

#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "services/AtomicFile.h"
#include "services/Content.h"
#include "services/Database.h"
#include "services/Digest.h"
#include "services/GridArt.h"
#include "services/PromoArt.h"
#include "services/Relay.h"
#include "services/Routes.h"
#include "services/Settings.h"
#include "services/StorageSigner.h"
#include "services/TokenStore.h"

namespace Services {

// Members are destroyed in reverse order, so context, which holds references to settings, db,
// content, tokens and signer, goes before all of them. Keep anything that refers to another member
// below it.
struct Server::State {
  Settings settings;
  std::unique_ptr<Database> db;
  std::unique_ptr<Content> content;
  std::unique_ptr<TokenStore> tokens;
  std::unique_ptr<StorageSigner> signer;
  std::unique_ptr<ServiceContext> context;
  std::unique_ptr<httplib::SSLServer> http;
  std::unique_ptr<Relay> relay;
};

namespace {

// The storage's signing secret: made once, readable by the owner only.
std::string LoadSecret(const std::filesystem::path& file, std::string& secret) {
  // A file that cannot be read or holds fewer than 32 characters is replaced by a new secret,
  // which the signer uses from then on.
  if (ReadWholeFile(file, 256, secret) && secret.size() >= 32) return {};
  secret = RandomHex(32);
  return WriteFileAtomically(file, secret, 0600);
}

// Texts for errors that reach the error handler without a body of their own.
std::string ErrorMessage(int status) {
  switch (status) {
    case 400:
      return "Malformed request";
    case 404:
      return "No such address";
    case 405:
      return "Method not allowed here";
    case 413:
      return "The body is larger than the upload limit";
    default:
      return "Request refused";
  }
}

void Configure(httplib::SSLServer& http, const Settings& settings) {
  // Room for the form's other parts around the largest file.
  http.set_payload_max_length(static_cast<std::size_t>(settings.maxUploadBytes) + (1 << 20));
  // A connection keeps one of the library's worker threads while it is open, so an idle client
  // gives its thread back after a second.
  http.set_keep_alive_timeout(1);
  http.set_read_timeout(10);
  http.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        // The library calls this for every status from 400 up, also for refusals a route has
        // already written. A reply with a body is therefore left as it is.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        SendRefusal(response, Refusal::Unreadable(response.status, ErrorMessage(response.status)));
        return httplib::Server::HandlerResponse::Handled;
      }));
  // Reply and Guard catch only Refusal; other exceptions from a route end here, and the client
  // gets a fixed text without the exception's details.
  http.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) {
        SendRefusal(response, Refusal::Unreadable(500, "The server failed to answer"));
      });
}

}  // namespace

Server::Server(ServerOptions options) : options_(std::move(options)) {}

Server::~Server() {
  // Stop asks the listener to end but does not wait for Serve to return, so a thread running Serve
  // must be joined before the object is destroyed.
  Stop();
  // Without a completed Open there is no announcement of this server to remove.
  if (state_) std::filesystem::remove(ServicesFile());
}

std::filesystem::path Server::ServicesFile() const { return options_.dataDir / "services.json"; }

std::string Server::Open() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) return "cannot create " + options_.dataDir.string() + ": " + ec.message();
  // Made absolute before the other paths are derived from it, so that they do not depend on the
  // working directory.
  options_.dataDir = std::filesystem::absolute(options_.dataDir);
  ::chmod(options_.dataDir.c_str(), 0700);
  // A services.json left by an earlier run must not announce a server that is not up yet.
  std::filesystem::remove(ServicesFile(), ec);

  // Every early return below drops what was built so far. certificate_ and port_ are set along the
  // way, so they count only once Open has returned an empty string.
  auto state = std::make_unique<State>();
  std::string error;
  state->settings = LoadSettings(options_.dataDir / "config.json", error);
  if (!error.empty()) return error;
  std::string secret;
  if (error = LoadSecret(options_.dataDir / "secret.key", secret); !error.empty()) return error;
  certificate_ = EnsureCertificate(options_.dataDir, error);
  if (!error.empty()) return error;
  state->db = Database::Open(options_.dataDir / "services.db", error);
  if (!state->db) return error;
  state->content = std::make_unique<Content>(options_.dataDir / "content");
  if (error = state->content->WriteMissingDefaults(state->settings.productName); !error.empty())
    return error;
  if (error = WriteMissingPromo(state->content->folder() / "promo"); !error.empty()) return error;
  if (error = WriteMissingGridPromo(state->content->folder() / "grid"); !error.empty())
    return error;

  state->http = std::make_unique<httplib::SSLServer>(certificate_.certificate.c_str(),
                                                     certificate_.key.c_str());
  if (!state->http->is_valid())
    return "cannot load the certificate or key in " + options_.dataDir.string();
  Configure(*state->http, state->settings);
  if (options_.port > 0) {
    if (!state->http->bind_to_port("127.0.0.1", options_.port))
      return "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    port_ = options_.port;
  } else {
    port_ = state->http->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return "cannot listen on 127.0.0.1";
  }

  // The values are matched by position, so their order must follow RelayOptions; loginMillis is
  // left at its default. The relay has a port of its own, apart from the HTTPS one.
  state->relay = std::make_unique<Relay>(
      RelayOptions{static_cast<int>(state->settings.relayPort), state->settings.relayTickMicros,
                   static_cast<int32_t>(state->settings.relayFramePerUpdate),
                   static_cast<int32_t>(state->settings.relayWaitingSeconds),
                   state->settings.lobbyTokenSeconds});
  if (error = state->relay->Open(); !error.empty()) return error;

  const std::string host = "127.0.0.1:" + std::to_string(port_);
  state->tokens = std::make_unique<TokenStore>(*state->db);
  state->signer = std::make_unique<StorageSigner>(secret, "https://" + host, *state->tokens);
  state->context = std::make_unique<ServiceContext>(
      ServiceContext{*state->db, state->settings, options_.clock, "https://" + host, *state->tokens,
                     *state->signer, *state->content});
  // These functions share one signature and can go through a loop; AddLobbyRoutes also takes the
  // relay and is called separately.
  for (auto add : {AddAuthRoutes, AddCellRoutes, AddGameDataRoutes, AddControllerConfigRoutes,
                   AddStorageRoutes, AddGeneralRoutes, AddWebRoutes, AddPlayRoutes, AddPromoRoutes,
                   AddGridPromoRoutes})
    add(*state->http, *state->context);
  AddLobbyRoutes(*state->http, *state->context, *state->relay);

  // The socket is listening once bound, so a client that reads the file can connect at once.
  nlohmann::ordered_json announce;
  announce["host"] = host;
  announce["certificate"] = certificate_.certificate.string();
  if (error = WriteFileAtomically(ServicesFile(), announce.dump(2) + "\n"); !error.empty())
    return error;
  // Moving the pointer leaves State at the same address, so the references held by context stay
  // valid.
  state_ = std::move(state);
  return {};
}

void Server::Serve() {
  {
    std::lock_guard lock(lifecycle_);
    // Nothing resets stopped_, so a Stop that came first makes Serve return at once, and a stopped
    // server cannot serve again.
    if (!state_ || stopped_) return;
    serving_ = true;
  }
  // Runs without lifecycle_ held, since Stop needs that lock while this call blocks.
  state_->http->listen_after_bind();
  // Releases a Stop that is still waiting when the listener ended by itself or never got running.
  finished_ = true;
}

void Server::Stop() {
  bool serving = false;
  {
    std::lock_guard lock(lifecycle_);
    stopped_ = true;
    serving = serving_;
  }
  // Serve has not passed its check, and as stopped_ was set under the same lock, it will not
  // listen later either.
  if (!serving) return;
  // The listener ignores a stop until its loop has begun.
  while (!state_->http->is_running() && !finished_)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  state_->http->stop();
}

}  // namespace Services
