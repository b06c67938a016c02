// Development endpoints, only with --dev and only for loopback peers.
#include "api/dev_handlers.hpp"

#include "api/json_body.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "demo_media_files.hpp"

namespace velko {

namespace {
bool isLoopback(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

// Handlers call this first and answer 404 when it is false, before reading parameters or the body.
bool served(const DevArea& area, const Call& call) {
  return area.enabled && isLoopback(call.request.remoteAddress);
}

Response outbox(const DevArea& area, Call& call) {
  if (!served(area, call)) return errorReply(404, codes::notFound, messages::routeNotFound);
  // The address is normalised before the lookup, and a missing one becomes empty and gets the 400
  // below.
  const auto to = rules::normaliseEmail(call.request.queryParam("to").value_or(""));
  if (to.empty()) return errorReply(400, codes::validation, "Give the address as ?to=EMAIL.");
  Json messages = Json::array();
  for (const auto& m : area.outbox.forRecipient(to)) {
    Json item{{"to", m.to}, {"kind", m.kind}, {"createdAt", isoUtc(m.createdAt)}};
    // The code and link are left out when unset, so clients must test for the keys and not for
    // null.
    if (m.code) item["code"] = *m.code;
    if (m.link) item["link"] = *m.link;
    messages.push_back(item);
  }
  return okReply(Json{{"messages", messages}});
}

Response sockets(const DevArea& area, Call& call) {
  if (!served(area, call)) return errorReply(404, codes::notFound, messages::routeNotFound);
  const auto username = call.request.queryParam("username").value_or("");
  if (username.empty()) return errorReply(400, codes::validation, "Give the listener as ?username=NAME.");
  const auto user = area.users.byUsername(username);
  if (!user) return errorReply(404, codes::notFound, "No listener is called " + username + ".");
  return okReply(Json{{"username", user->username}, {"sockets", area.hub.connectionCount(user->id)}});
}

constexpr std::size_t kCaptionMax = 2000;

Response createPost(const DevArea& area, Call& call) {
  if (!served(area, call)) return errorReply(404, codes::notFound, messages::routeNotFound);
  const auto json = body::object(call.request);
  const auto caption = rules::trim(body::optionalString(json, "caption").value_or(""));
  if (rules::characterCount(caption) > kCaptionMax)
    body::invalidField("caption", "A caption can be at most 2000 characters.");
  PostRecord post;
  post.id = "pst_dev_" + crypto::randomHex(8);
  post.ownerId = call.currentUser().id;
  post.kind = "image";
  post.caption = caption;
  // The post borrows the artwork of the first demo track, so no upload is needed, but the demo
  // track list must not be empty. The media list is stored as JSON text, hence the dump.
  post.mediaJson =
      Json::array({Json{{"kind", "image"}, {"key", trackArtworkKey(demoTracks().front())}}}).dump();
  post.createdAt = area.clock();
  area.posts.insert(post);
  return okReply(Json{{"post", {{"id", post.id}}}});
}
constexpr int kBenchListenersMax = 5000;

Response addBenchListeners(const DevArea& area, Call& call) {
  if (!served(area, call)) return errorReply(404, codes::notFound, messages::routeNotFound);
  const auto json = body::object(call.request);
  const auto count = json.find("count");
  // The order matters: the field must exist and be an integer before it is compared. The upper
  // bound also ensures that the value fits the int taken below, so 5000 passes and 5001 or 2.5 is
  // refused.
  if (count == json.end() || !count->is_number_integer() || *count < 1 || *count > kBenchListenersMax)
    body::invalidField("count", "Give count as a whole number from 1 to 5000.");
  return okReply(Json{{"count", area.addBenchListeners(count->get<int>())}});
}
}  // namespace

// Creating a post needs a signed-in caller because the post is stored under that user's id; the
// public routes rely on the served() check inside their handlers.
void addDevRoutes(Routes& routes, const DevArea& area) {
  routes.add("GET", "/dev/outbox", {Access::Public, false, withDeps(area, outbox)});
  routes.add("GET", "/dev/sockets", {Access::Public, false, withDeps(area, sockets)});
  routes.add("POST", "/dev/posts", {Access::SignedIn, true, withDeps(area, createPost)});
  routes.add("POST", "/dev/bench-listeners", {Access::Public, true, withDeps(area, addBenchListeners)});
}

}  // namespace velko
