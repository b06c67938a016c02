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
#include "api/profile_handlers.hpp"

namespace velko {

namespace {
Json relationReply(const SocialArea& area, Call& call, const UserRecord& owner, const char* state) {
  const auto& viewer = call.currentUser();
  const auto relation = relationBetween(area.social, viewer, owner);
  return Json{{"state", state}, {"viewer", area.profileViews.viewer(viewer, owner, relation)}};
}

Response userProfile(const SocialArea& area, Call& call) {
  const auto target = visibleProfile(area.lookup(), call);
  return okReply(
      Json{{"user", area.profileViews.publicProfile(target.user, call.origin)},
           {"viewer", area.profileViews.viewer(call.currentUser(), target.user, target.relation)}});
}

Response follow(const SocialArea& area, Call& call) {
  const auto target = visibleProfile(area.lookup(), call);
  if (target.relation.self) throw ApiFailure(403, codes::forbidden, messages::cannotFollowSelf);
  if (!social::canFollow(target.relation)) throw ApiFailure(403, codes::forbidden, messages::cannotFollow);
  const auto& viewerId = call.currentUser().id;
  db::Transaction transaction(area.db);
  const bool following = target.relation.following || !target.user.isPrivate;
  if (following) {
    area.social.follow(viewerId, target.user.id, area.clock());
  } else {
    area.social.request(viewerId, target.user.id, area.clock());
  }
  transaction.commit();
  return okReply(relationReply(area, call, target.user, following ? "following" : "requested"));
}

Response unfollow(const SocialArea& area, Call& call) {
  const auto target = visibleProfile(area.lookup(), call);
  const auto& viewerId = call.currentUser().id;
  db::Transaction transaction(area.db);
  area.social.unfollow(viewerId, target.user.id);
  area.social.withdrawRequest(viewerId, target.user.id);
  transaction.commit();
  return okReply(relationReply(area, call, target.user, "none"));
}

Response block(const SocialArea& area, Call& call) {
  const auto target = visibleProfile(area.lookup(), call);
  if (target.relation.self) throw ApiFailure(403, codes::forbidden, messages::cannotBlockSelf);
  db::Transaction transaction(area.db);
  area.social.block(call.currentUser().id, target.user.id, area.clock());
  transaction.commit();
  return okReply(Json{{"blocked", true}});
}

// Unblocking needs no visible profile: the caller only lifts their own block.
Response unblock(const SocialArea& area, Call& call) {
  auto owner = area.users.byUsername(call.params.at("username"));
  if (!owner) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  area.social.unblock(call.currentUser().id, owner->id);
  return okReply(Json{{"blocked", false}});
}
}  // namespace

void addProfileRoutes(Routes& routes, const SocialArea& area) {
  routes.add("GET", "/api/users/{username}", {Access::Verified, true, withDeps(area, userProfile)});
  routes.add("POST", "/api/users/{username}/follow", {Access::Verified, true, withDeps(area, follow)});
  routes.add("POST", "/api/users/{username}/unfollow", {Access::Verified, true, withDeps(area, unfollow)});
  routes.add("POST", "/api/users/{username}/block", {Access::Verified, true, withDeps(area, block)});
  routes.add("POST", "/api/users/{username}/unblock", {Access::Verified, true, withDeps(area, unblock)});
}

}  // namespace velko
