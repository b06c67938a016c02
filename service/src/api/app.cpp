#include "api/app.hpp"

#include <exception>

#include "api/request_guard.hpp"
#include "auth/crypto.hpp"
#include "core/cookies.hpp"
#include "media/static_files.hpp"
#include "realtime/messaging_relay.hpp"

namespace velko {

namespace {
bool isHostText(const std::string& host) {
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

std::string loadOrCreateKey(db::Database& db, const std::string& name) {
  auto select = db.prepare("SELECT value FROM service_keys WHERE name = ?");
  select.bind(1, name);
  if (select.step()) return select.text(0);
  const auto value = crypto::randomHex(32);
  db.prepare("INSERT INTO service_keys (name, value) VALUES (?, ?)").bindAll(name, value).run();
  return value;
}

bool isApiPath(const std::string& path) { return path == "/api" || path.rfind("/api/", 0) == 0; }
}  // namespace

std::string Call::publicOrigin() const { return app.originFor(request); }

const UserRecord& Call::currentUser() const {
  if (!user) throw ApiFailure(401, codes::unauthenticated, messages::notSignedIn);
  return *user;
}

App::App(Settings settings, db::Database& db, BlobStore& blobs, Clock clock, LogSink log)
    : users(db),
      sessions(db),
      loginFailures(db),
      emailCodes(db),
      passwordResets(db),
      outbox(db),
      uploads(db),
      reports(db),
      catalog(db),
      trackActivity(db),
      playlists(db),
      externalCatalog(db),
      catalogMarks(db),
      catalogTrending(db),
      searchBadges(db),
      conversations(db),
      messages(db),
      settings_(std::move(settings)),
      db_(db),
      blobs_(blobs),
      clock_(std::move(clock)),
      log_(std::move(log)),
      routes_(buildRoutes()) {
  const auto uploadSecret = settings_.uploadSecret.empty() ? crypto::randomHex(32) : settings_.uploadSecret;
  signer_ = std::make_unique<UploadSigner>(uploadSecret);
  codeKey_ = loadOrCreateKey(db_, "email_code_key");
  socialGraph_ = std::make_unique<EmptySocialGraph>();
  hub_.onClientFrame(
      [this](const std::string& userId, const Json& frame) { relayClientFrame(*this, userId, frame); });
}

void App::log(const std::string& line) const {
  if (log_) log_(line);
}

std::string App::originFor(const Request& request) const {
  if (!settings_.publicOrigin.empty()) return settings_.publicOrigin;
  const auto host = request.header("host");
  if (isHostText(host)) return std::string(request.https ? "https://" : "http://") + host;
  return "http://" + settings_.bind + ":" + std::to_string(settings_.port);
}

std::optional<UserRecord> App::userForRequest(const Request& request, std::string* tokenHash) {
  const auto cookies = parseCookies(request.header("cookie"));
  auto token = cookies.find(kSessionCookie);
  if (token == cookies.end() || token->second.empty() || token->second.size() > 128) return std::nullopt;
  const auto hash = crypto::hashHex(token->second);
  auto userId = sessions.userFor(hash, now());
  if (!userId) return std::nullopt;
  if (tokenHash) *tokenHash = hash;
  return users.byId(*userId);
}

Response App::handle(const Request& request) {
  try {
    return dispatch(request);
  } catch (const ApiFailure& failure) {
    return errorReply(failure);
  } catch (const std::exception& error) {
    log(std::string("error ") + request.method + " " + request.path + ": " + error.what());
    return errorReply(500, codes::internal, messages::internal);
  }
}

Response App::dispatch(const Request& request) {
  const auto lookup = routes_.lookup(request.method, request.path);
  if (lookup.outcome != LookupOutcome::Found) return fallback(request, lookup);
  const RouteEntry& entry = *lookup.entry;

  if (entry.crossSiteChecks)
    if (auto refusal = crossSiteRefusal(*this, request)) return *refusal;

  Call call{request, lookup.params, *this, std::nullopt, {}, {}};
  call.user = userForRequest(request, &call.sessionTokenHash);
  if (entry.access != Access::Public && !call.user)
    return errorReply(401, codes::unauthenticated, messages::notSignedIn);
  if (entry.access == Access::Verified && !call.user->emailVerified)
    return errorReply(403, codes::emailNotVerified, messages::emailNotVerified);

  Response response;
  try {
    response = entry.handler(call);
  } catch (const ApiFailure& failure) {
    return errorReply(failure);
  }
  for (const auto& cookie : call.setCookies) response.addHeader("Set-Cookie", cookie);
  return response;
}

Response App::fallback(const Request& request, const Lookup<RouteEntry>& lookup) {
  if (lookup.outcome == LookupOutcome::MethodNotAllowed) {
    auto response = errorReply(405, codes::methodNotAllowed, messages::methodNotAllowed);
    std::string allow;
    for (const auto& method : lookup.allowed) allow += (allow.empty() ? "" : ", ") + method;
    response.setHeader("Allow", allow);
    return response;
  }
  const bool readable = request.method == "GET" || request.method == "HEAD";
  if (readable && !settings_.webRoot.empty() && !isApiPath(request.path))
    if (auto page = serveStaticFile(settings_.webRoot, request)) return *page;
  return errorReply(404, codes::notFound, messages::routeNotFound);
}

}  // namespace velko
