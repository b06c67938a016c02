#pragma once
// The parts of comment handling that track and post comments share: listing a page of top-level
// comments or of replies, posting a comment or a reply, liking, and finding a comment a reader may see.
#include <functional>
#include <optional>
#include <string>

#include "api/comment_handlers.hpp"
#include "api/comment_records.hpp"

namespace velko::comments {

inline constexpr int kPageDefault = 20;
inline constexpr int kPageMax = 50;
inline constexpr std::size_t kTextMax = 1000;

namespace messages {
inline constexpr const char* commentNotFound = "Comment not found.";
inline constexpr const char* onlyTrackOwner = "Only the track's owner can do that.";
inline constexpr const char* onlyOwnerOrAuthor =
    "Only the track's owner or the comment's author can delete it.";
inline constexpr const char* textRequired = "Write something first.";
inline constexpr const char* textTooLong = "A comment can be at most 1000 characters.";
inline constexpr const char* onlyText = "Only text comments can be posted here.";
inline constexpr const char* replyElsewhere = "That reply belongs to another thread.";
}  // namespace messages

// Where comments hang: a track (whose owner has the moderation tools) or a post.
struct CommentSpace {
  CommentTarget target = CommentTarget::Track;
  std::string targetId;
  std::optional<std::string> ownerId;
};

CommentReader readerOf(const Call& call, const CommentSpace& space);

// GET …/comments?limit&cursor — a page of top-level comments in the envelope with pagination.
Response topLevelPage(const CommentArea& area, Call& call, const CommentSpace& space);
// GET …/comments/{commentId}/replies?limit&cursor
Response replyPage(const CommentArea& area, Call& call, const CommentSpace& space,
                   const std::string& commentId);
// POST …/comments/create — {kind "text", text, parentCommentId?, replyToCommentId?}; answers 201 {comment}.
Response create(const CommentArea& area, Call& call, const CommentSpace& space);
// The comment, when it hangs under the given kind of target and the reader may see it; 404 otherwise.
CommentRecord requireVisible(const CommentArea& area, Call& call, const std::string& id, CommentTarget target,
                             const std::function<CommentSpace(const CommentRecord&)>& spaceOf);
// POST …/like and …/unlike; answers {id, is_liked, like_count}.
Response setLiked(const CommentArea& area, Call& call, const CommentRecord& comment, bool liked);

}  // namespace velko::comments
