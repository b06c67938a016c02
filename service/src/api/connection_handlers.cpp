// Follower and following lists, and the follow requests a private account answers.
//
// Reply shapes:
//   GET  /api/me/followers, /api/users/{username}/followers   {followers: [user summary]}
//   GET  /api/me/following, /api/users/{username}/following   {following: [user summary]}
//   GET  /api/me/follow_requests   {followRequests: [{followerId, status, createdAt, user}]}
//   POST /api/me/follows/{userId}/accept | /reject              {followerId, state}
// Lists come whole (no paging). Another listener's lists follow the content rule: a private
// account shows them to its followers only, and a block in either direction hides them.
#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/social_context.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
enum class Direction { Followers, Following };

const char* fieldOf(Direction direction) {
  return direction == Direction::Followers ? "followers" : "following";
}

Json peopleList(Call& call, const std::string& userId, Direction direction) {
  auto& social = call.app.social;
  const auto ids =
      direction == Direction::Followers ? social.followerIds(userId) : social.followingIds(userId);
  Json people = Json::array();
  for (const auto& id : ids)
    if (auto person = call.app.users.byId(id))
      people.push_back(records::userSummary(*person, call.publicOrigin()));
  return people;
}

Handler ownList(Direction direction) {
  return [direction](Call& call) {
    return okReply(Json{{fieldOf(direction), peopleList(call, call.currentUser().id, direction)}});
  };
}

Handler userList(Direction direction) {
  return [direction](Call& call) {
    const auto target = profileWithContent(call);
    return okReply(Json{{fieldOf(direction), peopleList(call, target.user.id, direction)}});
  };
}

Response followRequests(Call& call) {
  Json requests = Json::array();
  for (const auto& row : call.app.social.requestsTo(call.currentUser().id)) {
    auto requester = call.app.users.byId(row.requesterId);
    if (!requester) continue;
    requests.push_back(Json{{"followerId", row.requesterId},
                            {"status", row.status},
                            {"createdAt", isoUtc(row.createdAt)},
                            {"user", records::userSummary(*requester, call.publicOrigin())}});
  }
  return okReply(Json{{"followRequests", requests}});
}

// Only the owner of the private account answers its requests: the route works on the
// caller's own pending list and nothing else.
Handler answerRequest(bool accept) {
  return [accept](Call& call) {
    auto& app = call.app;
    const auto& ownerId = call.currentUser().id;
    const auto& followerId = call.params.at("userId");
    db::Transaction transaction(app.db());
    if (!app.social.withdrawRequest(followerId, ownerId))
      throw ApiFailure(404, codes::notFound, messages::followRequestNotFound);
    if (accept) app.social.follow(followerId, ownerId, app.now());
    transaction.commit();
    return okReply(Json{{"followerId", followerId}, {"state", accept ? "accepted" : "rejected"}});
  };
}
}  // namespace

void addConnectionRoutes(Routes& routes) {
  routes.add("GET", "/api/me/followers", {Access::Verified, true, ownList(Direction::Followers)});
  routes.add("GET", "/api/me/following", {Access::Verified, true, ownList(Direction::Following)});
  routes.add("GET", "/api/users/{username}/followers",
             {Access::Verified, true, userList(Direction::Followers)});
  routes.add("GET", "/api/users/{username}/following",
             {Access::Verified, true, userList(Direction::Following)});
  routes.add("GET", "/api/me/follow_requests", {Access::Verified, true, followRequests});
  routes.add("POST", "/api/me/follows/{userId}/accept", {Access::Verified, true, answerRequest(true)});
  routes.add("POST", "/api/me/follows/{userId}/reject", {Access::Verified, true, answerRequest(false)});
}

}  // namespace velko
