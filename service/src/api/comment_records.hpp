#pragma once
// JSON form of a comment and the cursors that page comment lists.
#include <string>

#include "api/catalog_records.hpp"
#include "core/envelope.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/comment_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// What the reader of a list may see and is told about each comment.
struct CommentReader {
  std::optional<std::string> userId;  // none when signed out
  bool ownsTarget = false;            // the owner of the track (or post) sees hidden comments
  HiddenComments hidden() const { return ownsTarget ? HiddenComments::Shown : HiddenComments::Left; }
};

namespace records {
// Comments as the comment lists and the create reply carry them.
class CommentViews {
 public:
  CommentViews(CommentRepo& comments, UserRepo& users, CatalogRepo& catalog, const TrackViews& trackViews)
      : comments_(comments), users_(users), catalog_(catalog), trackViews_(trackViews) {}

  // {id, kind, content{kind, text, gif, track}, owner, created_at, like_count, reply_count (top-level
  // only), is_pinned, is_hidden, parent_comment_id (replies only), reply_to_user (when set),
  // viewer{is_liked, is_owner}, target_type, target_id}
  Json comment(const CommentRecord& comment, const CommentReader& reader, const std::string& origin) const;

 private:
  Json content(const CommentRecord& comment, const std::string& origin) const;
  Json sharedTrack(const std::string& trackId, const std::string& origin) const;
  Json userOrNull(const std::optional<std::string>& userId, const std::string& origin) const;

  CommentRepo& comments_;
  UserRepo& users_;
  CatalogRepo& catalog_;
  const TrackViews& trackViews_;
};
}  // namespace records

namespace cursors {
std::string commentCursor(const CommentRecord& last);
// Throws ApiFailure 400 for text that no comment list made.
CommentPosition readCommentCursor(const std::string& text);
}  // namespace cursors

}  // namespace velko
