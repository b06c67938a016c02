// One post: its detail, likes and reposts (idempotent), deletion by its author, the share count, and
// the lists of who liked or reposted it.
//
// Shapes chosen here:
// - GET /posts/{id}: {post, viewer: {isLiked, isReposted}}; a post the caller may not see is "Post not
//   found." (404), the same as a missing one.
// - like/unlike/repost/unrepost: {post_id, like_count | repost_count, isLiked | isReposted}.
// - delete: {post_id, deleted: true}; another listener's post is 403, a missing one 404.
// - share: {post_id, share_count}.
// - likes/reposts: result.users [{id, username, display_name, avatar_url}], newest first;
//   metadata.pagination.nextCursor is the JSON text {"cursorCreatedAt", "cursorUserId"} of the last row,
//   the two values the next request sends as query parameters.
#include "api/post_handlers.hpp"

#include "api/post_records.hpp"
#include "api/query_params.hpp"

namespace velko {

namespace {
constexpr int kMarkersDefaultLimit = 30;
constexpr int kMarkersMaxLimit = 50;

PostRecord visiblePost(const PostArea& area, Call& call) {
  const auto& id = call.params.at("postId");
  auto post = area.posts.findVisible(id, call.viewerId());
  if (!post) throw ApiFailure(404, codes::notFound, messages::postNotFound);
  return *post;
}

Response postDetail(const PostArea& area, Call& call) {
  const auto post = visiblePost(area, call);
  return okReply(Json{{"post", area.postViews.post(post, call.origin)},
                      {"viewer", area.postViews.viewer(call.user, post.id)}});
}

Handler markAction(const PostArea& area, PostMark kind, bool on) {
  return [area, kind, on](Call& call) -> Outcome {
    const auto post = visiblePost(area, call);
    auto& posts = area.posts;
    const auto& userId = call.currentUser().id;
    if (on)
      posts.mark(kind, userId, post.id, area.clock());
    else
      posts.unmark(kind, userId, post.id);
    const bool like = kind == PostMark::Like;
    return okReply(Json{{"post_id", post.id},
                        {like ? "like_count" : "repost_count", posts.markCount(kind, post.id)},
                        {like ? "isLiked" : "isReposted", posts.isMarked(kind, userId, post.id)}});
  };
}

Response postDelete(const PostArea& area, Call& call) {
  const auto post = visiblePost(area, call);
  if (post.ownerId != call.currentUser().id) throw ApiFailure(403, codes::forbidden, messages::notPostOwner);
  area.posts.remove(post.id);
  return okReply(Json{{"post_id", post.id}, {"deleted", true}});
}

Response postShare(const PostArea& area, Call& call) {
  const auto post = visiblePost(area, call);
  return okReply(Json{{"post_id", post.id}, {"share_count", area.posts.addShare(post.id)}});
}

Handler markersList(const PostArea& area, PostMark kind) {
  return [area, kind](Call& call) -> Outcome {
    const auto post = visiblePost(area, call);
    const int limit = query::limit(call.request, kMarkersDefaultLimit, kMarkersMaxLimit);
    auto rows = area.posts.markers(kind, post.id, cursors::readMarkerCursor(call.request), limit + 1);
    const bool hasMore = static_cast<int>(rows.size()) > limit;
    if (hasMore) rows.resize(limit);
    const auto origin = call.origin;
    Json users = Json::array();
    for (const auto& row : rows)
      if (auto user = area.users.byId(row.userId)) users.push_back(records::userSummary(*user, origin));
    Pagination page;
    page.hasMore = hasMore;
    if (hasMore)
      page.nextCursor =
          Json{{"cursorCreatedAt", isoUtc(rows.back().markedAt)}, {"cursorUserId", rows.back().userId}}
              .dump();
    return pagedReply(Json{{"users", users}}, page);
  };
}
}  // namespace

void addPostRoutes(Routes& routes, const PostArea& area) {
  routes.add("GET", "/api/posts/{postId}", {Access::Verified, true, withDeps(area, postDetail)});
  routes.add("POST", "/api/posts/{postId}/like",
             {Access::Verified, true, markAction(area, PostMark::Like, true)});
  routes.add("POST", "/api/posts/{postId}/unlike",
             {Access::Verified, true, markAction(area, PostMark::Like, false)});
  routes.add("POST", "/api/posts/{postId}/repost",
             {Access::Verified, true, markAction(area, PostMark::Repost, true)});
  routes.add("POST", "/api/posts/{postId}/unrepost",
             {Access::Verified, true, markAction(area, PostMark::Repost, false)});
  routes.add("POST", "/api/posts/{postId}/delete", {Access::Verified, true, withDeps(area, postDelete)});
  routes.add("POST", "/api/posts/{postId}/share", {Access::Verified, true, withDeps(area, postShare)});
  routes.add("GET", "/api/posts/{postId}/likes", {Access::Verified, true, markersList(area, PostMark::Like)});
  routes.add("GET", "/api/posts/{postId}/reposts",
             {Access::Verified, true, markersList(area, PostMark::Repost)});
}

}  // namespace velko
