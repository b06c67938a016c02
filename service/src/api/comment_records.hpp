#pragma once
// JSON form of a comment and the cursors that page comment lists.
#include <string>

#include "core/envelope.hpp"
#include "repo/comment_repo.hpp"

namespace velko {

struct Call;

// What the reader of a list may see and is told about each comment.
struct CommentReader {
  std::optional<std::string> userId;  // none when signed out
  bool ownsTarget = false;            // the owner of the track (or post) sees hidden comments
  HiddenComments hidden() const { return ownsTarget ? HiddenComments::Shown : HiddenComments::Left; }
};

namespace records {
// {id, kind, content{kind, text, gif, track}, owner, created_at, like_count, reply_count (top-level
// only), is_pinned, is_hidden, parent_comment_id (replies only), reply_to_user (when set),
// viewer{is_liked, is_owner}, target_type, target_id}
Json comment(Call& call, const CommentRecord& comment, const CommentReader& reader);
}  // namespace records

namespace cursors {
std::string commentCursor(const CommentRecord& last);
// Throws ApiFailure 400 for text that no comment list made.
CommentPosition readCommentCursor(const std::string& text);
}  // namespace cursors

}  // namespace velko
