/*
 * Wires the service's repositories, views and guards together and takes each request from arrival
 * to reply. handle() runs begin(), which checks host, route, origin, session and access before
 * calling the route's handler. The handler's outcome is either a finished reply or deferred work,
 * which goes to a runner and is completed by a second step. Both steps pass through settle(),
 * which adds cookies and turns exceptions into error replies. An Exchange holds the request's
 * state across them.
 */
#include "api/app.hpp"

#include <exception>

#include "api/request_guard.hpp"
#include "auth/crypto.hpp"
#include "core/cookies.hpp"
#include "media/static_files.hpp"
#include "messaging/repo_social_graph.hpp"
#include "realtime/messaging_relay.hpp"

namespace velko {

namespace {
// Creates the key on the first start and reads the stored one afterwards, so whatever was made
// with it can still be checked after a restart.
std::string loadOrCreateKey(db::Database& db, const std::string& name) {
  auto select = db.prepare("SELECT value FROM service_keys WHERE name = ?");
  select.bind(1, name);
  if (select.step()) return select.text(0);
  const auto value = crypto::randomHex(32);
  db.prepare("INSERT INTO service_keys (name, value) VALUES (?, ?)").bindAll(name, value).run();
  return value;
}

// Without a configured secret a random one is drawn at each start, so signatures made before a
// restart no longer match.
std::string uploadSecretOf(const Settings& settings) {
  return settings.uploadSecret.empty() ? crypto::randomHex(32) : settings.uploadSecret;
}

// The slash matters: "/api" and "/api/posts" are API paths, "/apiary" is not.
bool isApiPath(const std::string& path) { return path == "/api" || path.rfind("/api/", 0) == 0; }
}  // namespace

// One request on its way through the service; it outlives the call to handle() while deferred
// work runs.
struct App::Exchange {
  // The call is built from the exchange's own copy of the request, not from the caller's. Members
  // are initialised in the order they are declared, so request must stay above call.
  Exchange(const Request& incoming, Done whenDone)
      : request(incoming), call{request, {}, {}, std::nullopt, {}, {}}, done(std::move(whenDone)) {}

  Request request;
  Call call;
  Done done;
};

// Throws instead of returning null; settle() turns the failure into the 401 reply, so a handler
// can use the result without a check.
const UserRecord& Call::currentUser() const {
  if (!user) throw ApiFailure(401, codes::unauthenticated, messages::notSignedIn);
  return *user;
}

std::optional<std::string> Call::viewerId() const { return user ? std::optional(user->id) : std::nullopt; }

// The settings parameter is moved into settings_, so every later initialiser has to read the
// member. Initialisation follows the order of declaration in the class, not the order written
// here.
App::App(Settings settings, db::Database& db, BlobStore& blobs, Clock clock, LogSink log)
    : users(db),
      sessions(db),
      attempts(db),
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
      posts(db),
      comments(db),
      social(db),
      conversations(db),
      messages(db),
      idempotency(db),
      settings_(std::move(settings)),
      db_(db),
      blobs_(blobs),
      clock_(std::move(clock)),
      log_(std::move(log)),
      hosts_(settings_),
      idempotent_(idempotency, clock_),
      signer_(uploadSecretOf(settings_)),
      codeKey_(loadOrCreateKey(db_, "email_code_key")),
      mail_(outbox, clock_, log_),
      sessionCookies_(sessions, hub_, clock_),
      loginThrottle_(attempts, settings_.logins),
      codeLimits_(attempts, settings_.codes),
      uploadTickets_(uploads, signer_, clock_),
      trackViews_(catalog, users, trackActivity),
      appleViews_(externalCatalog),
      playlistViews_(playlists, catalog, users, trackViews_),
      postViews_(posts, users, catalog, externalCatalog, trackViews_, appleViews_),
      commentViews_(comments, users, catalog, trackViews_),
      profileViews_(social, catalog, externalCatalog, trackViews_, appleViews_),
      socialGraph_(std::make_unique<RepoSocialGraph>(social)),
      messagingViews_(conversations, messages, users, catalog, externalCatalog),
      routes_(buildRoutes()) {
  hub_.onClientFrame(MessagingRelay{conversations, messages, users, hub_, log_});
}

void App::log(const std::string& line) const {
  if (log_) log_(line);
}

// Looks the session up by the token's hash, never by the token itself. tokenHash is written only
// once a live session is found; the result can still be empty then, if the session's user no
// longer exists.
std::optional<UserRecord> App::userForRequest(const Request& request, std::string* tokenHash) {
  const auto cookies = parseCookies(request.header("cookie"));
  auto token = cookies.find(kSessionCookie);
  // The length limit comes before hashing, so an oversized cookie costs no hash and no query.
  if (token == cookies.end() || token->second.empty() || token->second.size() > 128) return std::nullopt;
  const auto hash = crypto::hashHex(token->second);
  auto userId = sessions.userFor(hash, now());
  if (!userId) return std::nullopt;
  if (tokenHash) *tokenHash = hash;
  return users.byId(*userId);
}

// Calls done once per request: at once for a plain reply, after the deferred work otherwise, or
// with a 503 when the runner takes no more work. Deferred work may finish after this function has
// returned, which is why the exchange is shared.
void App::handle(const Request& request, WorkRunner& runner, Done done) {
  auto exchange = std::make_shared<Exchange>(request, std::move(done));
  auto outcome = settle(*exchange, [&] { return begin(*exchange); });
  if (auto* reply = std::get_if<Response>(&outcome)) return exchange->done(std::move(*reply));

  auto deferred = std::get<Deferred>(std::move(outcome));
  // The lambda's copy of the shared pointer keeps request, call and done alive until the reply is
  // sent. It holds only a plain pointer to the App, which must therefore outlive the runner's
  // pending work.
  auto finish = [this, exchange, finish = std::move(deferred.finish)] {
    // The second pass through settle() gives the finishing step the same error handling as the
    // first. It also adds cookies the handler set before deferring, since the first pass had no
    // reply to put them on.
    auto last = settle(*exchange, [&]() -> Outcome { return finish(exchange->call); });
    exchange->done(std::get<Response>(std::move(last)));
  };
  // A refused job never reaches finish, so the busy reply here is the only one sent.
  if (!runner.run(std::move(deferred.work), std::move(finish)))
    exchange->done(errorReply(503, codes::busy, messages::busy));
}

// Relies on the in-place runner doing the work before run() returns: the callback writes to a
// local variable, which must be filled by the time it is returned.
Response App::handle(const Request& request) {
  InPlaceWorkRunner runner;
  Response reply;
  handle(request, runner, [&reply](Response response) { reply = std::move(response); });
  return reply;
}

// Runs one step and always yields an outcome for the exceptions it knows. Cookies go only onto a
// reply the step returned; one built from a caught exception carries none. An ApiFailure reaches
// the client as it is, while any other standard exception is logged in detail and answered with a
// general 500.
template <class Step>
Outcome App::settle(Exchange& exchange, Step step) {
  try {
    auto outcome = step();
    if (auto* reply = std::get_if<Response>(&outcome))
      for (const auto& cookie : exchange.call.setCookies) reply->addHeader("Set-Cookie", cookie);
    return outcome;
  } catch (const ApiFailure& failure) {
    return errorReply(failure);
  } catch (const std::exception& error) {
    log(std::string("error ") + exchange.request.method + " " + exchange.request.path + ": " + error.what());
    return errorReply(500, codes::internal, messages::internal);
  }
}

// The order of the checks decides which error a client sees: a foreign host gets 421 before any
// route is looked up, and a refused cross-site request is turned away before the session is read.
Outcome App::begin(Exchange& exchange) {
  const auto& request = exchange.request;
  if (!hosts_.servesHost(request)) return errorReply(421, codes::misdirected, messages::misdirected);
  const auto lookup = routes_.lookup(request.method, request.path);
  // Static pages are served from here too, so they pass the host check but none of the session
  // checks below.
  if (lookup.outcome != LookupOutcome::Found) return fallback(request, lookup);
  const RouteEntry& entry = *lookup.entry;

  if (entry.crossSiteChecks)
    if (auto refusal = crossSiteRefusal(hosts_, request)) return *refusal;

  auto& call = exchange.call;
  call.params = lookup.params;
  call.origin = hosts_.originOf(request);
  // Done for public routes as well, so their handlers can adapt the answer to a signed-in viewer.
  call.user = userForRequest(request, &call.sessionTokenHash);
  if (entry.access != Access::Public && !call.user)
    return errorReply(401, codes::unauthenticated, messages::notSignedIn);
  // Reading call.user is valid here because the check above has already turned away requests
  // without a user on any route that is not public.
  if (entry.access == Access::Verified && !call.user->emailVerified)
    return errorReply(403, codes::emailNotVerified, messages::emailNotVerified);

  // An action named by a key is done once; a key without a listener names nothing to keep.
  const auto key = call.user ? IdempotentReplies::keyOf(request) : std::nullopt;
  // Replay comes after the access checks and is tied to the user's id, so a stored reply goes only
  // to the listener who made the first request.
  if (key)
    if (auto first = idempotent_.replay(request, call.user->id, *key)) return *first;
  auto outcome = entry.handler(call);
  // Only a reply that is ready now is remembered. A handler that throws leaves this function
  // before the line, so a retry with the same key runs it again.
  if (key)
    if (auto* reply = std::get_if<Response>(&outcome))
      idempotent_.remember(request, call.user->id, *key, *reply);
  return outcome;
}

// Answers requests that match no route: 405 when the path exists under other methods, a static
// page where one fits, and otherwise 404.
Response App::fallback(const Request& request, const Lookup<RouteEntry>& lookup) const {
  if (lookup.outcome == LookupOutcome::MethodNotAllowed) {
    auto response = errorReply(405, codes::methodNotAllowed, messages::methodNotAllowed);
    std::string allow;
    // Joins the methods with commas, as in "GET, POST", with no separator before the first.
    for (const auto& method : lookup.allowed) allow += (allow.empty() ? "" : ", ") + method;
    response.setHeader("Allow", allow);
    return response;
  }
  const bool readable = request.method == "GET" || request.method == "HEAD";
  // API paths are kept away from the static files, so a mistyped endpoint gets the 404 error and
  // not a web page. An empty webRoot turns page serving off.
  if (readable && !settings_.webRoot.empty() && !isApiPath(request.path))
    if (auto page = serveStaticFile(settings_.webRoot, request)) return *page;
  return errorReply(404, codes::notFound, messages::routeNotFound);
}

}  // namespace velko
