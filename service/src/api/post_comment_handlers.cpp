// Comments on posts: listing, replies, posting, likes, and deletion by the comment's author.
// The reply shapes are those of track comments (see comment_handlers.cpp). Posts belong to the
// feed: a post id is checked through postExists, which accepts any id until the posts table exists.
// Nobody owns a post's comments here, so hidden post comments (none are made) are served to nobody.
#include "api/comment_thread.hpp"
#include "repo/post_lookup.hpp"

namespace velko {

namespace {
using comments::CommentSpace;

CommentSpace postSpace(Call& call, const std::string& postId) {
  if (!postExists(call.app.db(), postId))
    throw ApiFailure(404, codes::notFound, comments::messages::postNotFound);
  return CommentSpace{CommentTarget::Post, postId, std::nullopt};
}

CommentRecord requireComment(Call& call) {
  return comments::requireVisible(call, call.params.at("id"), CommentTarget::Post,
                                  [](const CommentRecord& c) {
                                    return CommentSpace{CommentTarget::Post, c.targetId, std::nullopt};
                                  });
}

Handler likeHandler(bool on) {
  return [on](Call& call) { return comments::setLiked(call, requireComment(call), on); };
}

Response deleteComment(Call& call) {
  const auto comment = requireComment(call);
  if (comment.authorId != call.currentUser().id)
    throw ApiFailure(403, codes::forbidden, comments::messages::onlyOwnerOrAuthor);
  call.app.comments.remove(comment.id);
  return okReply(Json{{"id", comment.id}, {"deleted", true}});
}
}  // namespace

void addPostCommentRoutes(Routes& routes) {
  const std::string post = "/api/posts/{postId}/comments";
  routes.add("GET", post, {Access::Public, true, [](Call& call) {
                             return comments::topLevelPage(call, postSpace(call, call.params.at("postId")));
                           }});
  routes.add("GET", post + "/{commentId}/replies", {Access::Public, true, [](Call& call) {
                                                      return comments::replyPage(
                                                          call, postSpace(call, call.params.at("postId")),
                                                          call.params.at("commentId"));
                                                    }});
  routes.add("POST", post + "/create",
             {Access::Verified, true,
              [](Call& call) { return comments::create(call, postSpace(call, call.params.at("postId"))); }});
  routes.add("POST", "/api/comments/{id}/like", {Access::Verified, true, likeHandler(true)});
  routes.add("POST", "/api/comments/{id}/unlike", {Access::Verified, true, likeHandler(false)});
  routes.add("POST", "/api/comments/{id}/delete", {Access::Verified, true, deleteComment});
}

}  // namespace velko
