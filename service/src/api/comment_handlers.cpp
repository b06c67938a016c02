// Comments on the service's own tracks.
//
// Shapes where the client reads tolerantly and this side decides:
// - lists answer {comments: [comment…]} with metadata.pagination {nextCursor, hasMore}; top-level
//   comments come pinned first, then newest first; replies oldest first. Cursors are opaque.
// - a comment carries reply_count only when it is top-level, parent_comment_id only when it is a
//   reply, and reply_to_user on a reply that names a target (replyToCommentId) or answers a reply:
//   the person answered.
// - create answers 201 {comment}; like/unlike answer {id, is_liked, like_count}; pin, hide and
//   delete answer {id, is_pinned} / {id, is_hidden} / {id, deleted: true}.
// Rights: the track's owner pins, hides and deletes any comment on the track and alone sees the
// hidden ones; a comment's author deletes their own. Deleting a top-level comment removes its replies.
#include "api/comment_handlers.hpp"

#include "api/comment_thread.hpp"

namespace velko {

namespace {
using comments::CommentSpace;

CommentSpace trackSpace(const CommentArea& area, const std::string& trackId) {
  auto track = area.catalog.track(trackId);
  if (!track) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  return CommentSpace{CommentTarget::Track, track->id, track->ownerId};
}

CommentSpace spaceOfComment(const CommentArea& area, const CommentRecord& comment) {
  auto track = area.catalog.track(comment.targetId);
  return CommentSpace{CommentTarget::Track, comment.targetId,
                      track ? std::optional<std::string>(track->ownerId) : std::nullopt};
}

CommentRecord requireComment(const CommentArea& area, Call& call) {
  return comments::requireVisible(area, call, call.params.at("id"), CommentTarget::Track,
                                  [&area](const CommentRecord& c) { return spaceOfComment(area, c); });
}

bool ownsTrackOf(const CommentArea& area, const Call& call, const CommentRecord& comment) {
  return comments::readerOf(call, spaceOfComment(area, comment)).ownsTarget;
}

Handler moderation(const CommentArea& area, bool pin, bool on) {
  return [area, pin, on](Call& call) -> Outcome {
    const auto comment = requireComment(area, call);
    if (!ownsTrackOf(area, call, comment))
      throw ApiFailure(403, codes::forbidden, comments::messages::onlyTrackOwner);
    if (pin) {
      area.comments.setPinned(comment.id, on);
      return okReply(Json{{"id", comment.id}, {"is_pinned", on}});
    }
    area.comments.setHidden(comment.id, on);
    return okReply(Json{{"id", comment.id}, {"is_hidden", on}});
  };
}

Response deleteComment(const CommentArea& area, Call& call) {
  const auto comment = requireComment(area, call);
  const bool isAuthor = comment.authorId == call.currentUser().id;
  if (!isAuthor && !ownsTrackOf(area, call, comment))
    throw ApiFailure(403, codes::forbidden, comments::messages::onlyOwnerOrAuthor);
  area.comments.remove(comment.id);
  return okReply(Json{{"id", comment.id}, {"deleted", true}});
}

Handler likeHandler(const CommentArea& area, bool on) {
  return [area, on](Call& call) -> Outcome {
    return comments::setLiked(area, call, requireComment(area, call), on);
  };
}

Response topLevel(const CommentArea& area, Call& call) {
  return comments::topLevelPage(area, call, trackSpace(area, call.params.at("trackId")));
}

Response replies(const CommentArea& area, Call& call) {
  return comments::replyPage(area, call, trackSpace(area, call.params.at("trackId")),
                             call.params.at("commentId"));
}

Response create(const CommentArea& area, Call& call) {
  return comments::create(area, call, trackSpace(area, call.params.at("trackId")));
}
}  // namespace

void addCommentRoutes(Routes& routes, const CommentArea& area) {
  const std::string song = "/api/music/velko/songs/{trackId}/comments";
  routes.add("GET", song, {Access::Public, true, withDeps(area, topLevel)});
  routes.add("GET", song + "/{commentId}/replies", {Access::Public, true, withDeps(area, replies)});
  routes.add("POST", song + "/create", {Access::Verified, true, withDeps(area, create)});
  const std::string comment = "/api/music/velko/comments/{id}";
  routes.add("POST", comment + "/like", {Access::Verified, true, likeHandler(area, true)});
  routes.add("POST", comment + "/unlike", {Access::Verified, true, likeHandler(area, false)});
  routes.add("POST", comment + "/pin", {Access::Verified, true, moderation(area, true, true)});
  routes.add("POST", comment + "/unpin", {Access::Verified, true, moderation(area, true, false)});
  routes.add("POST", comment + "/hide", {Access::Verified, true, moderation(area, false, true)});
  routes.add("POST", comment + "/unhide", {Access::Verified, true, moderation(area, false, false)});
  routes.add("POST", comment + "/delete", {Access::Verified, true, withDeps(area, deleteComment)});
}

}  // namespace velko
