/*
 * Builds the JSON that clients receive for a comment, and turns the last comment of a page into a
 * text cursor and back into a list position. comment() assembles the outer object and takes its
 * nested parts from content() and userOrNull(), while content() asks sharedTrack() about an
 * attached track. A user or track that can't be found becomes JSON null instead of an error, so
 * one missing record doesn't fail a whole list.
 */
#include "api/comment_records.hpp"

#include <charconv>

#include "api/json_body.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace records {
Json CommentViews::sharedTrack(const std::string& trackId, const std::string& origin) const {
  auto track = catalog_.track(trackId);
  if (!track) return nullptr;
  std::string artistName;
  // The first primary credit gives the artist name; with no primary credit the name stays an empty
  // string, not null.
  for (const auto& credit : catalog_.credits(track->id))
    if (credit.isPrimary) {
      artistName = credit.artist.displayName;
      break;
    }
  const auto full = trackViews_.track(*track, origin);
  return Json{{"id", track->id},
              {"title", track->name},
              {"artist_name", artistName},
              {"artwork_url", full.value("artwork_url", Json(nullptr))}};
}

Json CommentViews::content(const CommentRecord& c, const std::string& origin) const {
  Json gif = nullptr;
  if (c.gifKey) gif = Json{{"url", mediaUrl(origin, *c.gifKey)}};
  Json track = nullptr;
  if (c.sharedTrackId) track = sharedTrack(*c.sharedTrackId, origin);
  return Json{{"kind", c.kind}, {"text", c.text}, {"gif", gif}, {"track", track}};
}

Json CommentViews::userOrNull(const std::optional<std::string>& userId, const std::string& origin) const {
  if (!userId) return nullptr;
  auto user = users_.byId(*userId);
  return user ? userSummary(*user, origin) : Json(nullptr);
}

Json CommentViews::comment(const CommentRecord& c, const CommentReader& reader,
                           const std::string& origin) const {
  // For a signed-out reader both viewer flags are false, and the check on userId keeps isLiked
  // from being asked without a user.
  Json json{{"id", c.id},
            {"kind", c.kind},
            {"content", content(c, origin)},
            {"owner", userOrNull(c.authorId, origin)},
            {"created_at", isoUtc(c.createdAt)},
            {"like_count", comments_.likeCount(c.id)},
            {"is_pinned", c.isPinned},
            {"is_hidden", c.isHidden},
            {"target_type", commentTargetName(c.targetType)},
            {"target_id", c.targetId},
            {"viewer",
             {{"is_liked", reader.userId && comments_.isLiked(c.id, *reader.userId)},
              {"is_owner", reader.userId && *reader.userId == c.authorId}}}};
  // A reply names its parent, while a top-level comment carries a reply count that includes hidden
  // replies only if this reader may see them.
  if (c.parentId)
    json["parent_comment_id"] = *c.parentId;
  else
    json["reply_count"] = comments_.replyCount(c.id, reader.hidden());
  if (c.replyToUserId) json["reply_to_user"] = userOrNull(c.replyToUserId, origin);
  return json;
}
}  // namespace records

namespace cursors {
namespace {
constexpr const char* kPrefix = "cm:";

[[noreturn]] void badCursor() { body::invalidField("cursor", "'cursor' is not a cursor of this list."); }
}  // namespace

// cm:<pinned 0|1>:<created ms>:<id>
std::string commentCursor(const CommentRecord& last) {
  // A pinned comment created at 1700000000000 with id cmt_ab gives "cm:1:1700000000000:cmt_ab".
  return std::string(kPrefix) + (last.isPinned ? "1" : "0") + ":" + std::to_string(last.createdAt) + ":" +
         last.id;
}

CommentPosition readCommentCursor(const std::string& text) {
  const std::string prefix = kPrefix;
  // The two extra characters are the pinned flag and its colon, so the reads by index below stay
  // inside the text.
  if (text.rfind(prefix, 0) != 0 || text.size() < prefix.size() + 2) badCursor();
  const char pinned = text[prefix.size()];
  if ((pinned != '0' && pinned != '1') || text[prefix.size() + 1] != ':') badCursor();
  const auto timeStart = prefix.size() + 2;
  const auto separator = text.find(':', timeStart);
  if (separator == std::string::npos || separator == timeStart || separator + 1 >= text.size()) badCursor();
  std::int64_t createdAt = 0;
  const auto* begin = text.data() + timeStart;
  const auto* end = text.data() + separator;
  // Parsing stops at the first character that isn't part of the number, so "12x" leaves ptr short
  // of end and is refused, as is a value too large for 64 bits.
  auto [ptr, error] = std::from_chars(begin, end, createdAt);
  if (error != std::errc() || ptr != end) badCursor();
  return CommentPosition{pinned == '1', createdAt, text.substr(separator + 1)};
}
}  // namespace cursors

}  // namespace velko
