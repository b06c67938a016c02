// Other listeners' profiles and what a listener does with them: follow (a private account gets a
// pending request instead), unfollow (also withdraws a request), block and unblock.
//
// Reply shapes:
//   GET  /api/users/{username}           {user: profile record, viewer: {isFollowing,
//                                         outgoingFollowRequest, isBlocked, isBlockedBy, isSelf}}
//   POST /api/users/{username}/follow    {state: "following" | "requested", viewer}
//   POST /api/users/{username}/unfollow  {state: "none", viewer}
//   POST /api/users/{username}/block     {blocked: true}
//   POST /api/users/{username}/unblock   {blocked: false}
// A profile whose owner blocked the caller answers 403 to every one of these except unblock.
#include "api/app.hpp"
#include "api/profile_records.hpp"
#include "api/social_context.hpp"

namespace velko {

namespace {
Json relationReply(Call& call, const UserRecord& owner, const char* state) {
  const auto relation = relationBetween(call.app, call.currentUser(), owner);
  return Json{{"state", state}, {"viewer", records::viewerRelation(call, owner, relation)}};
}

Response userProfile(Call& call) {
  const auto target = visibleProfile(call);
  return okReply(Json{{"user", records::publicProfile(call, target.user)},
                      {"viewer", records::viewerRelation(call, target.user, target.relation)}});
}

Response follow(Call& call) {
  const auto target = visibleProfile(call);
  if (target.relation.self) throw ApiFailure(403, codes::forbidden, messages::cannotFollowSelf);
  if (!social::canFollow(target.relation)) throw ApiFailure(403, codes::forbidden, messages::cannotFollow);
  auto& app = call.app;
  const auto& viewerId = call.currentUser().id;
  db::Transaction transaction(app.db());
  const bool following = target.relation.following || !target.user.isPrivate;
  if (following) {
    app.social.follow(viewerId, target.user.id, app.now());
  } else {
    app.social.request(viewerId, target.user.id, app.now());
  }
  transaction.commit();
  return okReply(relationReply(call, target.user, following ? "following" : "requested"));
}

Response unfollow(Call& call) {
  const auto target = visibleProfile(call);
  auto& app = call.app;
  const auto& viewerId = call.currentUser().id;
  db::Transaction transaction(app.db());
  app.social.unfollow(viewerId, target.user.id);
  app.social.withdrawRequest(viewerId, target.user.id);
  transaction.commit();
  return okReply(relationReply(call, target.user, "none"));
}

Response block(Call& call) {
  const auto target = visibleProfile(call);
  if (target.relation.self) throw ApiFailure(403, codes::forbidden, messages::cannotBlockSelf);
  auto& app = call.app;
  db::Transaction transaction(app.db());
  app.social.block(call.currentUser().id, target.user.id, app.now());
  transaction.commit();
  return okReply(Json{{"blocked", true}});
}

// Unblocking needs no visible profile: the caller only lifts their own block.
Response unblock(Call& call) {
  auto owner = call.app.users.byUsername(call.params.at("username"));
  if (!owner) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  call.app.social.unblock(call.currentUser().id, owner->id);
  return okReply(Json{{"blocked", false}});
}
}  // namespace

void addProfileRoutes(Routes& routes) {
  routes.add("GET", "/api/users/{username}", {Access::Verified, true, userProfile});
  routes.add("POST", "/api/users/{username}/follow", {Access::Verified, true, follow});
  routes.add("POST", "/api/users/{username}/unfollow", {Access::Verified, true, unfollow});
  routes.add("POST", "/api/users/{username}/block", {Access::Verified, true, block});
  routes.add("POST", "/api/users/{username}/unblock", {Access::Verified, true, unblock});
}

}  // namespace velko
