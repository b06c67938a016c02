// Comments on the service's own tracks.
//
// Shapes where the client reads tolerantly and this side decides:
// - lists answer {comments: [comment…]} with metadata.pagination {nextCursor, hasMore}; top-level
//   comments come pinned first, then newest first; replies oldest first. Cursors are opaque.
// - a comment carries reply_count only when it is top-level, parent_comment_id only when it is a
//   reply, and reply_to_user only on a reply to a reply (the person answered).
// - create answers 201 {comment}; like/unlike answer {id, is_liked, like_count}; pin, hide and
//   delete answer {id, is_pinned} / {id, is_hidden} / {id, deleted: true}.
// Rights: the track's owner pins, hides and deletes any comment on the track and alone sees the
// hidden ones; a comment's author deletes their own. Deleting a top-level comment removes its replies.
#include "api/comment_thread.hpp"

namespace velko {

namespace {
using comments::CommentSpace;

CommentSpace trackSpace(Call& call, const std::string& trackId) {
  auto track = call.app.catalog.track(trackId);
  if (!track) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  return CommentSpace{CommentTarget::Track, track->id, track->ownerId};
}

CommentSpace spaceOfComment(Call& call, const CommentRecord& comment) {
  auto track = call.app.catalog.track(comment.targetId);
  return CommentSpace{CommentTarget::Track, comment.targetId,
                      track ? std::optional<std::string>(track->ownerId) : std::nullopt};
}

CommentRecord requireComment(Call& call) {
  return comments::requireVisible(call, call.params.at("id"), CommentTarget::Track,
                                  [&call](const CommentRecord& c) { return spaceOfComment(call, c); });
}

bool ownsTrackOf(Call& call, const CommentRecord& comment) {
  return comments::readerOf(call, spaceOfComment(call, comment)).ownsTarget;
}

Handler moderation(bool pin, bool on) {
  return [pin, on](Call& call) {
    const auto comment = requireComment(call);
    if (!ownsTrackOf(call, comment))
      throw ApiFailure(403, codes::forbidden, comments::messages::onlyTrackOwner);
    if (pin) {
      call.app.comments.setPinned(comment.id, on);
      return okReply(Json{{"id", comment.id}, {"is_pinned", on}});
    }
    call.app.comments.setHidden(comment.id, on);
    return okReply(Json{{"id", comment.id}, {"is_hidden", on}});
  };
}

Response deleteComment(Call& call) {
  const auto comment = requireComment(call);
  const bool isAuthor = comment.authorId == call.currentUser().id;
  if (!isAuthor && !ownsTrackOf(call, comment))
    throw ApiFailure(403, codes::forbidden, comments::messages::onlyOwnerOrAuthor);
  call.app.comments.remove(comment.id);
  return okReply(Json{{"id", comment.id}, {"deleted", true}});
}

Handler likeHandler(bool on) {
  return [on](Call& call) { return comments::setLiked(call, requireComment(call), on); };
}
}  // namespace

void addCommentRoutes(Routes& routes) {
  const std::string song = "/api/music/velko/songs/{trackId}/comments";
  routes.add("GET", song, {Access::Public, true, [](Call& call) {
                             return comments::topLevelPage(call, trackSpace(call, call.params.at("trackId")));
                           }});
  routes.add("GET", song + "/{commentId}/replies", {Access::Public, true, [](Call& call) {
                                                      return comments::replyPage(
                                                          call, trackSpace(call, call.params.at("trackId")),
                                                          call.params.at("commentId"));
                                                    }});
  routes.add("POST", song + "/create", {Access::Verified, true, [](Call& call) {
                                          return comments::create(
                                              call, trackSpace(call, call.params.at("trackId")));
                                        }});
  const std::string comment = "/api/music/velko/comments/{id}";
  routes.add("POST", comment + "/like", {Access::Verified, true, likeHandler(true)});
  routes.add("POST", comment + "/unlike", {Access::Verified, true, likeHandler(false)});
  routes.add("POST", comment + "/pin", {Access::Verified, true, moderation(true, true)});
  routes.add("POST", comment + "/unpin", {Access::Verified, true, moderation(true, false)});
  routes.add("POST", comment + "/hide", {Access::Verified, true, moderation(false, true)});
  routes.add("POST", comment + "/unhide", {Access::Verified, true, moderation(false, false)});
  routes.add("POST", comment + "/delete", {Access::Verified, true, deleteComment});
}

}  // namespace velko
