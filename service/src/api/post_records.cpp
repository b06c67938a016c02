/*
 * Builds the JSON of a post from its row plus lookups of the owner, the attached tracks and the
 * mark counts, and reads and writes the cursors of post lists. feedItem wraps post and viewer, so
 * a feed entry and a post detail share one record shape. Lookups that find nothing become null or
 * a missing key rather than an error, so a post still renders after its owner or track is gone.
 * Cursor readers are strict instead: malformed input is refused.
 */
#include "api/post_records.hpp"

#include <charconv>

#include "api/json_body.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
// Absent text and malformed JSON both become null: parse runs with exceptions off and returns a
// discarded value, which is replaced here because it must not end up inside a reply.
Json parsedOrNull(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  auto json = Json::parse(*text, nullptr, false);
  return json.is_discarded() ? Json(nullptr) : json;
}

Json mediaList(const std::string& origin, const std::string& stored) {
  Json list = Json::array();
  auto items = Json::parse(stored, nullptr, false);
  // Text that is not a JSON array gives an empty list, so clients can iterate over media without a
  // null check. Below, entries lacking a string key are skipped, since no URL can be built for
  // them.
  if (!items.is_array()) return list;
  for (const auto& item : items) {
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
    list.push_back(
        Json{{"kind", item.value("kind", "image")}, {"url", records::mediaUrl(origin, item["key"])}});
  }
  return list;
}

}  // namespace

namespace records {

// A song of the external catalogue as the post's `track`, with the artist as an object.
Json PostViews::catalogTrack(const std::string& songId, const std::string& origin) const {
  auto song = externalCatalog_.songById(songId);
  if (!song) return nullptr;
  auto json = appleViews_.song(*song, origin);
  json["artist"] = Json{{"name", json.value("artist_name", "")}};
  return json;
}

// Adds title, a copy of the track's name, and owner_username to the usual track record. The
// username is empty text, not null, when the record has no owner object.
Json PostViews::attachedVelkoTrack(const std::string& trackId, const std::string& origin) const {
  auto track = catalog_.track(trackId);
  if (!track) return nullptr;
  auto json = trackViews_.track(*track, origin);
  json["title"] = track->name;
  const auto& owner = json["owner"];
  json["owner_username"] = owner.is_object() ? owner.value("username", "") : "";
  return json;
}

Json PostViews::post(const PostRecord& post, const std::string& origin) const {
  const auto owner = users_.byId(post.ownerId);
  const Json velko = post.velkoTrackId ? attachedVelkoTrack(*post.velkoTrackId, origin) : Json(nullptr);

  Json content{{"caption", post.caption},
               {"media", mediaList(origin, post.mediaJson)},
               {"template", post.templateName ? Json{{"name", *post.templateName}} : Json(nullptr)}};
  if (auto described = parsedOrNull(post.contentTrackJson); !described.is_null())
    content["track"] = described;
  // velkoTrackInContent decides where the attached track appears, so it is sent once at most.
  // Inside content the key is left out when the track is gone; the top-level velko_track is
  // present either way and is null when the flag is set or nothing was found.
  if (post.velkoTrackInContent && !velko.is_null()) content["velko_track"] = velko;

  // A catalogue song id takes precedence over the stored snapshot. If that song is not found,
  // track is null; the snapshot is read only for posts without a song id.
  Json track =
      post.catalogSongId ? catalogTrack(*post.catalogSongId, origin) : parsedOrNull(post.trackSnapshotJson);
  // Like and repost counts are queried here, while comment and share counts come from the record
  // passed in and are only as fresh as that row.
  return Json{
      {"id", post.id},
      {"owner_id", post.ownerId},
      {"owner", owner ? userSummary(*owner, origin) : Json(nullptr)},
      {"kind", post.kind},
      {"content", content},
      {"track", track},
      {"velko_track", post.velkoTrackInContent ? Json(nullptr) : velko},
      {"like_count", posts_.markCount(PostMark::Like, post.id)},
      {"repost_count", posts_.markCount(PostMark::Repost, post.id)},
      {"comment_count", post.commentCount},
      {"share_count", post.shareCount},
      {"created_at", isoUtc(post.createdAt)},
  };
}

Json PostViews::viewer(const std::optional<UserRecord>& viewer, const std::string& postId) const {
  if (!viewer) return Json{{"isLiked", false}, {"isReposted", false}};
  return Json{{"isLiked", posts_.isMarked(PostMark::Like, viewer->id, postId)},
              {"isReposted", posts_.isMarked(PostMark::Repost, viewer->id, postId)}};
}

Json PostViews::feedItem(const PostRecord& record, const std::optional<UserRecord>& viewer,
                         const std::string& origin) const {
  // The parameter viewer hides the method of the same name, so this-> is needed to call it.
  return Json{{"type", "post"}, {"post", post(record, origin)}, {"viewer", this->viewer(viewer, record.id)}};
}

}  // namespace records

namespace cursors {
namespace {
constexpr const char* kPostPrefix = "ps:";

// Being noreturn lets the readers below dereference their optionals straight after a failed check
// has called this; it relies on invalidField throwing.
[[noreturn]] void badCursor() { body::invalidField("cursor", "'cursor' is not a cursor of this list."); }

std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

std::string postCursor(std::int64_t at, const std::string& id) {
  return kPostPrefix + std::to_string(at) + ":" + id;
}

std::optional<PostCursor> readPostCursor(const Request& request) {
  auto text = request.queryParam("cursor");
  if (!text || text->empty()) return std::nullopt;
  const std::string prefix = kPostPrefix;
  if (text->rfind(prefix, 0) != 0) badCursor();
  const auto separator = text->find(':', prefix.size());
  // A missing separator or an empty id is refused. For "ps:1700:p9" the separator is at 7, which
  // yields time 1700 and id "p9".
  if (separator == std::string::npos || separator + 1 >= text->size()) badCursor();
  auto at = wholeNumber(text->substr(prefix.size(), separator - prefix.size()));
  if (!at) badCursor();
  return PostCursor{*at, text->substr(separator + 1)};
}

std::optional<PostCursor> readMarkerCursor(const Request& request) {
  auto at = request.queryParam("cursorCreatedAt");
  auto userId = request.queryParam("cursorUserId");
  const bool hasAt = at && !at->empty();
  const bool hasUser = userId && !userId->empty();
  // Neither value means the first page. One value alone, or a time that parseIsoUtc cannot read,
  // is refused below, because a position needs both parts.
  if (!hasAt && !hasUser) return std::nullopt;
  auto time = hasAt ? parseIsoUtc(*at) : std::nullopt;
  if (!time || !hasUser)
    body::invalidField("cursorCreatedAt", "'cursorCreatedAt' and 'cursorUserId' must come from this list.");
  return PostCursor{*time, *userId};
}

}  // namespace cursors
}  // namespace velko
