// Follower and following lists, and the follow requests a private account answers.
//
// Reply shapes:
//   GET  /api/me/followers, /api/users/{username}/followers   {followers: [user summary]}
//   GET  /api/me/following, /api/users/{username}/following   {following: [user summary]}
//   GET  /api/me/follow_requests   {followRequests: [{followerId, status, createdAt, user}]}
//   POST /api/me/follows/{userId}/accept | /reject              {followerId, state}
// Lists come whole (no paging). Another listener's lists follow the content rule: a private
// account shows them to its followers only, and a block in either direction hides them.
#include "api/catalog_records.hpp"
#include "api/profile_handlers.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
enum class Direction { Followers, Following };

const char* fieldOf(Direction direction) {
  return direction == Direction::Followers ? "followers" : "following";
}

Json peopleList(const SocialArea& area, const Call& call, const std::string& userId, Direction direction) {
  auto& social = area.social;
  const auto ids =
      direction == Direction::Followers ? social.followerIds(userId) : social.followingIds(userId);
  Json people = Json::array();
  for (const auto& id : ids)
    if (auto person = area.users.byId(id)) people.push_back(records::userSummary(*person, call.origin));
  return people;
}

Handler ownList(const SocialArea& area, Direction direction) {
  return [area, direction](Call& call) -> Outcome {
    return okReply(Json{{fieldOf(direction), peopleList(area, call, call.currentUser().id, direction)}});
  };
}

Handler userList(const SocialArea& area, Direction direction) {
  return [area, direction](Call& call) -> Outcome {
    const auto target = profileWithContent(area.lookup(), call);
    return okReply(Json{{fieldOf(direction), peopleList(area, call, target.user.id, direction)}});
  };
}

Response followRequests(const SocialArea& area, Call& call) {
  Json requests = Json::array();
  for (const auto& row : area.social.requestsTo(call.currentUser().id)) {
    auto requester = area.users.byId(row.requesterId);
    if (!requester) continue;
    requests.push_back(Json{{"followerId", row.requesterId},
                            {"status", row.status},
                            {"createdAt", isoUtc(row.createdAt)},
                            {"user", records::userSummary(*requester, call.origin)}});
  }
  return okReply(Json{{"followRequests", requests}});
}

// Only the owner of the private account answers its requests: the route works on the
// caller's own pending list and nothing else.
Handler answerRequest(const SocialArea& area, bool accept) {
  return [area, accept](Call& call) -> Outcome {
    const auto& ownerId = call.currentUser().id;
    const auto& followerId = call.params.at("userId");
    db::Transaction transaction(area.db);
    if (!area.social.withdrawRequest(followerId, ownerId))
      throw ApiFailure(404, codes::notFound, messages::followRequestNotFound);
    if (accept) area.social.follow(followerId, ownerId, area.clock());
    transaction.commit();
    return okReply(Json{{"followerId", followerId}, {"state", accept ? "accepted" : "rejected"}});
  };
}
}  // namespace

void addConnectionRoutes(Routes& routes, const SocialArea& area) {
  routes.add("GET", "/api/me/followers", {Access::Verified, true, ownList(area, Direction::Followers)});
  routes.add("GET", "/api/me/following", {Access::Verified, true, ownList(area, Direction::Following)});
  routes.add("GET", "/api/users/{username}/followers",
             {Access::Verified, true, userList(area, Direction::Followers)});
  routes.add("GET", "/api/users/{username}/following",
             {Access::Verified, true, userList(area, Direction::Following)});
  routes.add("GET", "/api/me/follow_requests", {Access::Verified, true, withDeps(area, followRequests)});
  routes.add("POST", "/api/me/follows/{userId}/accept", {Access::Verified, true, answerRequest(area, true)});
  routes.add("POST", "/api/me/follows/{userId}/reject", {Access::Verified, true, answerRequest(area, false)});
}

}  // namespace velko
