// The home feed, impressions, and the post lists of a profile.
//
// Shapes chosen here:
// - GET /feed/home: result.items [{type: "post", post, viewer}], newest first over every post the
//   listener may see: their own, those of the people they follow and, as recommendations, everybody
//   else's public posts, so a new listener's feed is never empty while the service holds posts.
//   The cursor holds the last post's time and id, so posts published while the listener pages are
//   neither repeated nor skipped (they sort before the first page).
// - POST /feed/impression: body {entityType: "post", entityId}; counted per listener and post;
//   replies {post_id, impressions} (how many times this listener was shown it).
// - GET /me/posts, /users/{username}/posts: result.posts, post records each with its own `viewer`.
// - GET /me/reposts, /users/{username}/reposts: result.posts, entries {post, viewer, reposted_at}.
//   A private account's lists are refused (403) to everybody but its owner.
#include "api/json_body.hpp"
#include "api/post_handlers.hpp"
#include "api/post_records.hpp"
#include "api/query_params.hpp"

namespace velko {

namespace {
constexpr int kFeedDefaultLimit = 8;
constexpr int kFeedMaxLimit = 50;
constexpr int kListDefaultLimit = 24;
constexpr int kListMaxLimit = 50;

template <class Row, class Position>
Pagination trimToPage(std::vector<Row>& rows, int limit, Position position) {
  Pagination page;
  page.hasMore = static_cast<int>(rows.size()) > limit;
  if (page.hasMore) {
    rows.resize(limit);
    const auto [at, id] = position(rows.back());
    page.nextCursor = cursors::postCursor(at, id);
  }
  return page;
}

std::pair<std::int64_t, std::string> postPosition(const PostRecord& post) {
  return {post.createdAt, post.id};
}
std::pair<std::int64_t, std::string> repostPosition(const RepostedPost& row) {
  return {row.repostedAt, row.post.id};
}

Response feedHome(const PostArea& area, Call& call) {
  const int limit = query::limit(call.request, kFeedDefaultLimit, kFeedMaxLimit);
  auto rows = area.posts.feedPage(call.currentUser().id, cursors::readPostCursor(call.request), limit + 1);
  const auto page = trimToPage(rows, limit, postPosition);
  Json items = Json::array();
  for (const auto& post : rows) items.push_back(area.postViews.feedItem(post, call.user, call.origin));
  return pagedReply(Json{{"items", items}}, page);
}

Response feedImpression(const PostArea& area, Call& call) {
  const auto json = body::object(call.request);
  const auto entityType = body::requiredString(json, "entityType");
  const auto entityId = body::requiredString(json, "entityId");
  if (entityType != "post") body::invalidField("entityType", "'entityType' must be post.");
  const auto& userId = call.currentUser().id;
  auto post = area.posts.findVisible(entityId, userId);
  if (!post) throw ApiFailure(404, codes::notFound, messages::postNotFound);
  area.posts.recordImpression(userId, post->id, area.clock());
  return okReply(Json{{"post_id", post->id}, {"impressions", area.posts.impressionCount(userId, post->id)}});
}

// The author whose lists are asked for; refuses a private account's lists to anybody else.
UserRecord listOwner(const PostArea& area, Call& call) {
  auto it = call.params.find("username");
  if (it == call.params.end()) return call.currentUser();
  auto user = area.users.byUsername(it->second);
  if (!user) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  if (!area.posts.canSeePostsOf(call.currentUser().id, user->id))
    throw ApiFailure(403, codes::forbidden, messages::privateAccount);
  return *user;
}

Response postList(const PostArea& area, Call& call) {
  const auto owner = listOwner(area, call);
  const int limit = query::limit(call.request, kListDefaultLimit, kListMaxLimit);
  auto rows = area.posts.byOwner(owner.id, cursors::readPostCursor(call.request), limit + 1);
  const auto page = trimToPage(rows, limit, postPosition);
  Json posts = Json::array();
  for (const auto& row : rows) {
    auto json = area.postViews.post(row, call.origin);
    json["viewer"] = area.postViews.viewer(call.user, row.id);
    posts.push_back(std::move(json));
  }
  return pagedReply(Json{{"posts", posts}}, page);
}

Response repostList(const PostArea& area, Call& call) {
  const auto owner = listOwner(area, call);
  const int limit = query::limit(call.request, kListDefaultLimit, kListMaxLimit);
  auto rows = area.posts.repostedBy(owner.id, call.currentUser().id, cursors::readPostCursor(call.request),
                                    limit + 1);
  const auto page = trimToPage(rows, limit, repostPosition);
  Json posts = Json::array();
  for (const auto& row : rows)
    posts.push_back(Json{{"post", area.postViews.post(row.post, call.origin)},
                         {"viewer", area.postViews.viewer(call.user, row.post.id)},
                         {"reposted_at", isoUtc(row.repostedAt)}});
  return pagedReply(Json{{"posts", posts}}, page);
}
}  // namespace

void addFeedRoutes(Routes& routes, const PostArea& area) {
  routes.add("GET", "/api/feed/home", {Access::Verified, true, withDeps(area, feedHome)});
  routes.add("POST", "/api/feed/impression", {Access::Verified, true, withDeps(area, feedImpression)});
  routes.add("GET", "/api/me/posts", {Access::Verified, true, withDeps(area, postList)});
  routes.add("GET", "/api/me/reposts", {Access::Verified, true, withDeps(area, repostList)});
  routes.add("GET", "/api/users/{username}/posts", {Access::Verified, true, withDeps(area, postList)});
  routes.add("GET", "/api/users/{username}/reposts", {Access::Verified, true, withDeps(area, repostList)});
}

}  // namespace velko
