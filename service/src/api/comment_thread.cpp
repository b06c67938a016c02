/*
 * Builds the replies for comment lists, new comments and likes in whichever space (target kind,
 * target id and owner) the caller passes in. Both list functions read the limit and cursor, ask
 * the repository for one row more than the limit, and hand the rows to one shared page builder.
 * What a reader may see hangs on whether they own the target. A comment that is absent, of another
 * target or hidden from the reader ends in the same 404. Nothing is kept between calls.
 */
#include "api/comment_thread.hpp"

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"

namespace velko::comments {

namespace {
std::optional<CommentPosition> cursorOf(const Call& call) {
  auto text = call.request.queryParam("cursor");
  if (!text || text->empty()) return std::nullopt;
  return cursors::readCommentCursor(*text);
}

[[noreturn]] void notFound() { throw ApiFailure(404, codes::notFound, messages::commentNotFound); }

Response page(const CommentArea& area, Call& call, const CommentReader& reader,
              std::vector<CommentRecord> rows, int limit) {
  // Callers fetch limit + 1 rows, so the extra row only signals a further page. With a limit of
  // 20, 21 rows are cut to 20 and the cursor is made from the 20th; made before the cut, it would
  // skip the 21st.
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  Json list = Json::array();
  for (const auto& row : rows) list.push_back(area.commentViews.comment(row, reader, call.origin));
  Pagination pagination;
  pagination.hasMore = hasMore;
  if (hasMore) pagination.nextCursor = cursors::commentCursor(rows.back());
  return pagedReply(Json{{"comments", list}}, pagination);
}

// A comment of this space that the reader may see, or 404.
CommentRecord visibleIn(const CommentArea& area, Call& call, const CommentSpace& space,
                        const std::string& id) {
  auto comment = area.comments.find(id);
  if (!comment || comment->targetType != space.target || comment->targetId != space.targetId) notFound();
  // Even the comment's author gets the 404 here unless they own the target.
  if (comment->isHidden && !readerOf(call, space).ownsTarget) notFound();
  return *comment;
}

std::optional<std::string> optionalId(const Json& json, const std::string& field) {
  auto value = body::optionalString(json, field);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::string commentText(const Json& json) {
  const auto kind = body::optionalString(json, "kind").value_or("text");
  if (kind != "text") body::invalidField("kind", messages::onlyText);
  // Trimming comes first, so blank text counts as empty and surrounding space does not use up the
  // limit.
  const auto text = rules::trim(body::optionalString(json, "text").value_or(""));
  if (text.empty()) body::invalidField("text", messages::textRequired);
  if (rules::characterCount(text) > kTextMax) body::invalidField("text", messages::textTooLong);
  return text;
}
}  // namespace

CommentReader readerOf(const Call& call, const CommentSpace& space) {
  CommentReader reader;
  if (call.user) reader.userId = call.user->id;
  // Both ids must be present: comparing the optionals directly would make a signed-out reader the
  // owner of a space without one.
  reader.ownsTarget = reader.userId && space.ownerId && *reader.userId == *space.ownerId;
  return reader;
}

Response topLevelPage(const CommentArea& area, Call& call, const CommentSpace& space) {
  const int limit = query::limit(call.request, kPageDefault, kPageMax);
  const auto after = cursorOf(call);
  const auto reader = readerOf(call, space);
  auto rows = area.comments.topLevel(space.target, space.targetId, reader.hidden(), after, limit + 1);
  return page(area, call, reader, std::move(rows), limit);
}

Response replyPage(const CommentArea& area, Call& call, const CommentSpace& space,
                   const std::string& commentId) {
  const int limit = query::limit(call.request, kPageDefault, kPageMax);
  const auto after = cursorOf(call);
  // A hidden parent closes its whole reply list to everyone but the target's owner.
  const auto parent = visibleIn(area, call, space, commentId);
  if (parent.parentId) notFound();  // replies hang only under top-level comments
  const auto reader = readerOf(call, space);
  return page(area, call, reader, area.comments.replies(parent.id, reader.hidden(), after, limit + 1), limit);
}

Response create(const CommentArea& area, Call& call, const CommentSpace& space) {
  const auto json = body::object(call.request);
  const auto text = commentText(json);
  const auto parentId = optionalId(json, "parentCommentId");
  const auto replyToId = optionalId(json, "replyToCommentId");

  CommentRecord comment;
  comment.id = "cmt_" + crypto::randomHex(8);
  comment.targetType = space.target;
  comment.targetId = space.targetId;
  comment.authorId = call.currentUser().id;
  comment.text = text;
  comment.createdAt = area.clock();

  // The comment answered (the reply target, else the parent) decides the thread: its own
  // top-level comment. A reply with a target, or to a reply, names the person answered; one written
  // into a thread without a target names nobody.
  if (const auto answeredId = replyToId ? replyToId : parentId) {
    // Example: B is a reply under A. Answering B stores A as the parent and names B's author, so
    // threads stay one level deep.
    const auto answered = visibleIn(area, call, space, *answeredId);
    const auto threadId = answered.parentId.value_or(answered.id);
    // The parent sent may be the thread's top comment or the answered comment itself; any other,
    // even another reply in the same thread, is refused.
    if (parentId && *parentId != threadId && *parentId != answered.id)
      body::invalidField("parentCommentId", messages::replyElsewhere);
    comment.parentId = threadId;
    if (replyToId || answered.parentId) comment.replyToUserId = answered.authorId;
  }
  area.comments.insert(comment);
  return okReply(Json{{"comment", area.commentViews.comment(comment, readerOf(call, space), call.origin)}},
                 201);
}

// Checks the kind of target but not which one. The space is looked up only for a hidden comment,
// where ownership matters.
CommentRecord requireVisible(const CommentArea& area, Call& call, const std::string& id, CommentTarget target,
                             const std::function<CommentSpace(const CommentRecord&)>& spaceOf) {
  auto comment = area.comments.find(id);
  if (!comment || comment->targetType != target) notFound();
  if (comment->isHidden && !readerOf(call, spaceOf(*comment)).ownsTarget) notFound();
  return *comment;
}

Response setLiked(const CommentArea& area, Call& call, const CommentRecord& comment, bool liked) {
  auto& comments = area.comments;
  const auto& userId = call.currentUser().id;
  if (liked)
    comments.like(comment.id, userId, area.clock());
  else
    comments.unlike(comment.id, userId);
  // State and count are read back after the write, so the answer shows what is stored.
  return okReply(Json{{"id", comment.id},
                      {"is_liked", comments.isLiked(comment.id, userId)},
                      {"like_count", comments.likeCount(comment.id)}});
}

}  // namespace velko::comments
