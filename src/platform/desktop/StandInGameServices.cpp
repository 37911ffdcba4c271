/*
 * Reaches a game-services host over HTTPS for sign-in, authorisation codes, leaderboards and
 * profiles. Calls build a request and give it to Send with a handler; Update finds the finished
 * transfers, turns each response into a Reply and runs its handler, so nothing is answered unless
 * Update keeps being called. Failures known without a request wait in later_ for Update too.
 * Sign-in keeps a session token that SessionRequest puts on later requests, and files keep the
 * player identity and a signed-out mark between runs.
 */
#include "platform/desktop/StandInGameServices.h"

#include <openssl/rand.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"

namespace tw::platform::desktop {

namespace {

constexpr const char* kTag = "game-services";
constexpr int kMaxDepth = 8;  // the replies are shallow; anything deeper is not ours
constexpr uint64_t kMaxReplyBytes = 1 << 20;

using Json = nlohmann::json;

// Accepts 1 to 64 ASCII letters, digits, dots, underscores and hyphens. The explicit ranges keep
// the result independent of the locale.
bool IsIdentity(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Identity ends its file with a newline, which IsIdentity would refuse if it were not removed
// here.
std::string TrimLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

// Appends to the full file name and replaces no extension: "player.id" gives
// "player.id.signed-out".
std::filesystem::path SignedOutMarker(const std::filesystem::path& identityFile) {
  auto marker = identityFile;
  marker += ".signed-out";
  return marker;
}

std::string TextOf(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing field and one of another type both read as 0, and so does 3.0, which JSON parsing
// stores as a float. Callers cannot tell these from a real 0.
int64_t IntOf(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::optional<LeaderboardScore> ScoreOf(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  return LeaderboardScore{IntOf(entry, "rank"), IntOf(entry, "value"), TextOf(entry, "playerId"),
                          TextOf(entry, "displayName")};
}

}  // namespace

// What a handler learns of a finished request. data is filled only when ok is true, and may be of
// any JSON type, so handlers check it. code comes from the reply's envelope, not from the HTTP
// status, and stays 0 when no envelope could be read.
struct StandInGameServices::Reply {
  bool ok = false;
  int32_t code = 0;
  std::string reason;  // why it failed, for the log; never holds the reply's secrets
  Json data;
};

StandInGameServices::StandInGameServices(HttpClient& http, std::filesystem::path identityFile,
                                         std::string host)
    : http_(http), identityFile_(std::move(identityFile)), host_(std::move(host)) {}

StandInGameServices::~StandInGameServices() = default;

std::string StandInGameServices::Url(const std::string& path) const {
  return "https://" + host_ + path;
}

// Returns the stored identity or, if create is set, makes one of 12 random bytes written as 24 hex
// digits, which IsIdentity accepts. An empty result means there is none to use.
std::string StandInGameServices::Identity(bool create) {
  if (auto bytes = ReadWholeFile(identityFile_, 256)) {
    std::string text = TrimLine(std::string(bytes->begin(), bytes->end()));
    if (IsIdentity(text)) return text;
    Log(LogLevel::Warning, kTag, "the player identity file is not usable; a new one is made");
  }
  if (!create) return {};
  uint8_t random[12];
  if (RAND_bytes(random, sizeof random) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string identity;
  for (uint8_t b : random) {
    // High half first: the byte 0x3f becomes "3" and then "f".
    identity += kHex[b >> 4];
    identity += kHex[b & 15];
  }
  // An identity that could not be stored is not used, since the next run could not sign in as the
  // same player.
  if (auto written = WriteFileAtomic(identityFile_, identity + "\n"); !written) {
    Log(LogLevel::Error, kTag, "the player identity cannot be stored: " + written.error());
    return {};
  }
  return identity;
}

// The handler runs from the Update that finds the transfer done, after success and failure alike.
void StandInGameServices::Send(HttpRequest request, Handler handler) {
  request.maxResponseBytes = kMaxReplyBytes;
  pending_.push_back({http_.Start(std::move(request)), std::move(handler)});
}

void StandInGameServices::Update() {
  // Callbacks may start requests of their own, so what is due is taken out first.
  for (auto& call : std::exchange(later_, {})) call();
  // Handlers wait until the loop below is over, because a Send from one of them would grow
  // pending_ and invalidate the loop's iterators.
  std::vector<Pending> ended;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->transfer->IsDone()) {
      ended.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : ended) {
    const HttpResponse& response = p.transfer->response();
    Reply reply;
    // A failed response that has a body is still parsed, because its envelope may hold the
    // service's code and message.
    if (!response.ok() && response.body.empty()) {
      reply.reason = response.error;
    } else {
      bool tooDeep = false;
      // Returning false only discards the value at hand and lets parsing go on, so tooDeep is kept
      // as well; without it, a reply with parts missing could pass as complete.
      Json::parser_callback_t refuseDeep = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      };
      Json envelope = Json::parse(response.body, refuseDeep, false);
      if (tooDeep || envelope.is_discarded() || !envelope.is_object()) {
        reply.reason = response.ok() ? "the reply is not JSON" : response.error;
      } else {
        const int64_t status = IntOf(envelope, "status");
        reply.code = static_cast<int32_t>(IntOf(envelope, "code"));
        // Success needs both a status of 200 inside the envelope and a data member. A code of 7
        // with the message "no" gives the reason "refused (7): no".
        if (status == 200 && envelope.contains("data")) {
          reply.ok = true;
          reply.data = std::move(envelope["data"]);
        } else {
          reply.reason =
              "refused (" + std::to_string(reply.code) + "): " + TextOf(envelope, "message");
        }
      }
    }
    p.handler(reply);
  }
}

// The token is copied into the request, so clearing session_ later does not change requests
// already under way.
HttpRequest StandInGameServices::SessionRequest(HttpRequest::Method method,
                                                const std::string& path) const {
  HttpRequest request;
  request.method = method;
  request.url = Url(path);
  request.headers.push_back({"Authorization", "Bearer " + session_, true});
  return request;
}

// The session and player fields change only when a token arrives; a failed attempt leaves an
// earlier session in place.
void StandInGameServices::SignInAs(const std::string& identity, std::function<void(bool)> done) {
  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.url = Url("/play/signin");
  request.form.push_back({"playerId", identity, {}, {}});
  Send(std::move(request), [this, done = std::move(done)](const Reply& reply) {
    const std::string session =
        reply.ok && reply.data.is_object() ? TextOf(reply.data, "sessionToken") : std::string();
    if (session.empty()) {
      Log(LogLevel::Warning, kTag,
          "sign-in failed: " + (reply.ok ? std::string("no session in the reply") : reply.reason));
      done(false);
      return;
    }
    session_ = session;
    playerId_ = TextOf(reply.data, "playerId");
    displayName_ = TextOf(reply.data, "displayName");
    // The mark goes only after a successful sign-in, which lets silent sign-ins work again. A mark
    // that was not there is no error.
    std::error_code ignored;
    std::filesystem::remove(SignedOutMarker(identityFile_), ignored);
    done(true);
  });
}

// An interactive call ignores the signed-out mark and may create an identity; a silent one needs a
// stored identity and no mark. A failure here is answered from Update, so done does not run before
// this call returns.
void StandInGameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  std::error_code ec;
  const bool signedOut = std::filesystem::exists(SignedOutMarker(identityFile_), ec);
  // Silently, only a player who signed in here before and did not sign out.
  const std::string identity = silent && signedOut ? std::string() : Identity(!silent);
  if (identity.empty()) {
    later_.push_back([done = std::move(done)] { done(false); });
    return;
  }
  SignInAs(identity, std::move(done));
}

// The identity file stays, so an interactive sign-in later returns as the same player. The mark on
// disk is what stops silent sign-ins, in later runs too.
void StandInGameServices::SignOut() {
  session_.clear();
  if (auto marked = WriteFileAtomic(SignedOutMarker(identityFile_), std::string_view("1\n"));
      !marked)
    Log(LogLevel::Warning, kTag, "the sign-out cannot be remembered: " + marked.error());
}

void StandInGameServices::FetchCode(std::function<void(std::string)> done) {
  Send(SessionRequest(HttpRequest::Method::Post, "/play/authcode"),
       [this, done = std::move(done)](const Reply& reply) {
         std::string code =
             reply.ok && reply.data.is_object() ? TextOf(reply.data, "authCode") : std::string();
         if (code.empty()) {
           Log(LogLevel::Warning, kTag, "no authorisation code: " + reply.reason);
           if (reply.code == 401) session_.clear();  // the session ended on the service's side
         }
         done(std::move(code));
       });
}

// The sign-in tried here is a silent one, so a player who signed out is not signed in again by
// asking for a code. An empty string tells the caller that there is none.
void StandInGameServices::RequestServerAuthCode(bool allowReauthentication,
                                                std::function<void(std::string)> done) {
  if (IsAuthenticated()) {
    FetchCode(std::move(done));
    return;
  }
  if (!allowReauthentication) {
    later_.push_back([done = std::move(done)] { done({}); });
    return;
  }
  // The lambda is mutable so that the captured done can be moved on; in a const one, std::move
  // would copy it.
  Authenticate(true, [this, done = std::move(done)](bool success) mutable {
    if (success)
      FetchCode(std::move(done));
    else
      done({});
  });
}

// Serves first and later pages alike. Only leaderboardId is encoded here, so query must arrive
// ready for a URL.
void StandInGameServices::LoadPage(const std::string& leaderboardId, const std::string& query,
                                   std::function<void(LeaderboardScoreData)> done) {
  Send(SessionRequest(HttpRequest::Method::Get,
                      "/play/leaderboards/" + PercentEncode(leaderboardId) + "/scores?" + query),
       [done = std::move(done)](const Reply& reply) {
         LeaderboardScoreData page;
         if (!reply.ok || !reply.data.is_object()) {
           // A failure without a code of its own gives -1, so a failed page does not carry status
           // 0.
           page.status = reply.code ? reply.code : -1;
           Log(LogLevel::Warning, kTag, "no leaderboard page: " + reply.reason);
           done(std::move(page));
           return;
         }
         const Json& d = reply.data;
         page.valid = true;
         page.id = TextOf(d, "leaderboardId");
         page.title = TextOf(d, "title");
         // Raised to 0 before the cast, since -1 would turn into a count of 18446744073709551615.
         page.approximateCount = static_cast<uint64_t>(std::max<int64_t>(0, IntOf(d, "count")));
         if (auto own = d.find("own"); own != d.end()) page.playerScore = ScoreOf(*own);
         // Entries that are not objects are skipped and the rest keep the order of the reply.
         if (auto entries = d.find("entries"); entries != d.end() && entries->is_array())
           for (const Json& e : *entries)
             if (auto score = ScoreOf(e)) page.scores.push_back(std::move(*score));
         page.prevPageToken = TextOf(d, "prevPageToken");
         page.nextPageToken = TextOf(d, "nextPageToken");
         done(std::move(page));
       });
}

void StandInGameServices::LoadScores(const std::string& leaderboardId, LeaderboardStart start,
                                     int rows, LeaderboardCollection collection,
                                     LeaderboardTimeSpan timeSpan,
                                     std::function<void(LeaderboardScoreData)> done) {
  // Player-centred, social, weekly and 80 rows give
  // "start=player&rows=50&collection=friends&span=weekly". Values not named here fall back to top,
  // public and all.
  const char* from = start == LeaderboardStart::PlayerCentered ? "player" : "top";
  const char* among = collection == LeaderboardCollection::Social ? "friends" : "public";
  const char* span = timeSpan == LeaderboardTimeSpan::Daily    ? "daily"
                     : timeSpan == LeaderboardTimeSpan::Weekly ? "weekly"
                                                               : "all";
  // Later pages are asked for by token alone: the service puts the board's view in it.
  LoadPage(leaderboardId,
           std::string("start=") + from + "&rows=" + std::to_string(std::clamp(rows, 1, 50)) +
               "&collection=" + among + "&span=" + span,
           std::move(done));
}

void StandInGameServices::LoadMoreScores(const std::string& leaderboardId,
                                         const std::string& pageToken, int rows,
                                         std::function<void(LeaderboardScoreData)> done) {
  // rows is held to 1 to 50 as for a first page, so 0 asks for 1. The token is encoded because
  // characters such as "&" in it would split the query.
  LoadPage(leaderboardId,
           "start=top&rows=" + std::to_string(std::clamp(rows, 1, 50)) +
               "&pageToken=" + PercentEncode(pageToken),
           std::move(done));
}

void StandInGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                      std::function<void(bool)> done) {
  HttpRequest request = SessionRequest(
      HttpRequest::Method::Post, "/play/leaderboards/" + PercentEncode(leaderboardId) + "/scores");
  // A negative score is sent as 0.
  request.form.push_back({"score", std::to_string(std::max<int64_t>(0, score)), {}, {}});
  Send(std::move(request), [done = std::move(done)](const Reply& reply) {
    if (!reply.ok) Log(LogLevel::Warning, kTag, "the score was not taken: " + reply.reason);
    done(reply.ok);
  });
}

void StandInGameServices::LoadUsers(std::vector<std::string> playerIds,
                                    std::function<void(std::vector<GameServicesProfile>)> done) {
  // Each id is encoded before joining, so the commas that separate them stay plain.
  std::string ids;
  for (const auto& id : playerIds) {
    if (!ids.empty()) ids += ',';
    ids += PercentEncode(id);
  }
  Send(SessionRequest(HttpRequest::Method::Get, "/play/players?ids=" + ids),
       [done = std::move(done)](const Reply& reply) {
         // Stays empty both on failure and when no profile came back; done cannot tell the two
         // apart.
         std::vector<GameServicesProfile> profiles;
         if (reply.ok && reply.data.is_array())
           for (const Json& p : reply.data)
             if (p.is_object())
               profiles.push_back({TextOf(p, "playerId"), TextOf(p, "displayName")});
         if (!reply.ok) Log(LogLevel::Warning, kTag, "no player profiles: " + reply.reason);
         done(std::move(profiles));
       });
}

bool StandInGameServices::ShowLeaderboardUI(const std::string& /*leaderboardId*/) {
  return false;  // the desktop has no screen of the platform's own
}

}  // namespace tw::platform::desktop
