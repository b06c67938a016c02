#include "api/comment_records.hpp"

#include <charconv>

#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"

namespace velko {

namespace {
Json sharedTrack(Call& call, const std::string& trackId) {
  auto track = call.app.catalog.track(trackId);
  if (!track) return nullptr;
  std::string artistName;
  for (const auto& credit : call.app.catalog.credits(track->id))
    if (credit.isPrimary) {
      artistName = credit.artist.displayName;
      break;
    }
  const auto full = records::velkoTrack(call, *track);
  return Json{{"id", track->id},
              {"title", track->name},
              {"artist_name", artistName},
              {"artwork_url", full.value("artwork_url", Json(nullptr))}};
}

Json content(Call& call, const CommentRecord& c) {
  const auto origin = call.publicOrigin();
  Json gif = nullptr;
  if (c.gifKey) gif = Json{{"url", records::mediaUrl(origin, *c.gifKey)}};
  Json track = nullptr;
  if (c.sharedTrackId) track = sharedTrack(call, *c.sharedTrackId);
  return Json{{"kind", c.kind}, {"text", c.text}, {"gif", gif}, {"track", track}};
}

Json userOrNull(Call& call, const std::optional<std::string>& userId) {
  if (!userId) return nullptr;
  auto user = call.app.users.byId(*userId);
  return user ? records::userSummary(*user, call.publicOrigin()) : Json(nullptr);
}
}  // namespace

namespace records {
Json comment(Call& call, const CommentRecord& c, const CommentReader& reader) {
  auto& comments = call.app.comments;
  Json json{{"id", c.id},
            {"kind", c.kind},
            {"content", content(call, c)},
            {"owner", userOrNull(call, c.authorId)},
            {"created_at", isoUtc(c.createdAt)},
            {"like_count", comments.likeCount(c.id)},
            {"is_pinned", c.isPinned},
            {"is_hidden", c.isHidden},
            {"target_type", commentTargetName(c.targetType)},
            {"target_id", c.targetId},
            {"viewer",
             {{"is_liked", reader.userId && comments.isLiked(c.id, *reader.userId)},
              {"is_owner", reader.userId && *reader.userId == c.authorId}}}};
  if (c.parentId)
    json["parent_comment_id"] = *c.parentId;
  else
    json["reply_count"] = comments.replyCount(c.id, reader.hidden());
  if (c.replyToUserId) json["reply_to_user"] = userOrNull(call, c.replyToUserId);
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
  return std::string(kPrefix) + (last.isPinned ? "1" : "0") + ":" + std::to_string(last.createdAt) + ":" +
         last.id;
}

CommentPosition readCommentCursor(const std::string& text) {
  const std::string prefix = kPrefix;
  if (text.rfind(prefix, 0) != 0 || text.size() < prefix.size() + 2) badCursor();
  const char pinned = text[prefix.size()];
  if ((pinned != '0' && pinned != '1') || text[prefix.size() + 1] != ':') badCursor();
  const auto timeStart = prefix.size() + 2;
  const auto separator = text.find(':', timeStart);
  if (separator == std::string::npos || separator == timeStart || separator + 1 >= text.size()) badCursor();
  std::int64_t createdAt = 0;
  const auto* begin = text.data() + timeStart;
  const auto* end = text.data() + separator;
  auto [ptr, error] = std::from_chars(begin, end, createdAt);
  if (error != std::errc() || ptr != end) badCursor();
  return CommentPosition{pinned == '1', createdAt, text.substr(separator + 1)};
}
}  // namespace cursors

}  // namespace velko
