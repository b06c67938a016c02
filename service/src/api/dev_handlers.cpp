// Development endpoints, only with --dev and only for loopback peers.
#include "api/dev_handlers.hpp"

#include "auth/validation.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
bool isLoopback(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

Response outbox(const DevArea& area, Call& call) {
  if (!area.enabled || !isLoopback(call.request.remoteAddress))
    return errorReply(404, codes::notFound, messages::routeNotFound);
  const auto to = rules::normaliseEmail(call.request.queryParam("to").value_or(""));
  if (to.empty()) return errorReply(400, codes::validation, "Give the address as ?to=EMAIL.");
  Json messages = Json::array();
  for (const auto& m : area.outbox.forRecipient(to)) {
    Json item{{"to", m.to}, {"kind", m.kind}, {"createdAt", isoUtc(m.createdAt)}};
    if (m.code) item["code"] = *m.code;
    if (m.link) item["link"] = *m.link;
    messages.push_back(item);
  }
  return okReply(Json{{"messages", messages}});
}
}  // namespace

void addDevRoutes(Routes& routes, const DevArea& area) {
  routes.add("GET", "/dev/outbox", {Access::Public, false, withDeps(area, outbox)});
}

}  // namespace velko
