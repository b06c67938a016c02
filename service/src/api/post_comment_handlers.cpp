// Comments on posts: listing, replies, posting, likes, and deletion by the comment's author.
// The reply shapes are those of track comments (see comment_handlers.cpp). A post takes comments
// only while it exists and the caller may see it; anything else is "Post not found." (404).
// Nobody moderates a post's comments here, so hidden post comments (none are made) are served to
// nobody. The post's comment_count follows every comment and reply made or removed (see the schema).
#include "api/comment_handlers.hpp"
#include "api/comment_thread.hpp"

namespace velko {

namespace {
using comments::CommentSpace;

CommentSpace postSpace(const CommentArea& area, const Call& call) {
  const auto& postId = call.params.at("postId");
  if (!area.posts.findVisible(postId, call.viewerId()))
    throw ApiFailure(404, codes::notFound, messages::postNotFound);
  return CommentSpace{CommentTarget::Post, postId, std::nullopt};
}

CommentRecord requireComment(const CommentArea& area, Call& call) {
  auto comment = comments::requireVisible(
      area, call, call.params.at("id"), CommentTarget::Post, [](const CommentRecord& c) {
        return CommentSpace{CommentTarget::Post, c.targetId, std::nullopt};
      });
  if (!area.posts.findVisible(comment.targetId, call.viewerId()))
    throw ApiFailure(404, codes::notFound, comments::messages::commentNotFound);
  return comment;
}

Handler likeHandler(const CommentArea& area, bool on) {
  return [area, on](Call& call) -> Outcome {
    return comments::setLiked(area, call, requireComment(area, call), on);
  };
}

Response deleteComment(const CommentArea& area, Call& call) {
  const auto comment = requireComment(area, call);
  if (comment.authorId != call.currentUser().id)
    throw ApiFailure(403, codes::forbidden, comments::messages::onlyOwnerOrAuthor);
  area.comments.remove(comment.id);
  return okReply(Json{{"id", comment.id}, {"deleted", true}});
}

Response topLevel(const CommentArea& area, Call& call) {
  return comments::topLevelPage(area, call, postSpace(area, call));
}

Response replies(const CommentArea& area, Call& call) {
  return comments::replyPage(area, call, postSpace(area, call), call.params.at("commentId"));
}

Response create(const CommentArea& area, Call& call) {
  return comments::create(area, call, postSpace(area, call));
}
}  // namespace

void addPostCommentRoutes(Routes& routes, const CommentArea& area) {
  const std::string post = "/api/posts/{postId}/comments";
  routes.add("GET", post, {Access::Public, true, withDeps(area, topLevel)});
  routes.add("GET", post + "/{commentId}/replies", {Access::Public, true, withDeps(area, replies)});
  routes.add("POST", post + "/create", {Access::Verified, true, withDeps(area, create)});
  routes.add("POST", "/api/comments/{id}/like", {Access::Verified, true, likeHandler(area, true)});
  routes.add("POST", "/api/comments/{id}/unlike", {Access::Verified, true, likeHandler(area, false)});
  routes.add("POST", "/api/comments/{id}/delete", {Access::Verified, true, withDeps(area, deleteComment)});
}

}  // namespace velko
