/*
 * Builds the JSON for messages and conversations by joining stored rows with users and catalogue
 * items at the moment of the call. A share message is stored with its kind and target id, so the
 * item is looked up whenever the full message is rendered and comes out null once that lookup
 * fails. messagePreview makes the part that needs no lookups; message adds sender and entity to
 * it, while conversation uses the preview alone for its last message. createMessage also calls
 * sharedEntity before storing a share, and there a null result refuses the message.
 */
#include "api/messaging_records.hpp"

#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "api/message_kinds.hpp"
#include "api/records.hpp"
#include "core/time_format.hpp"

namespace velko::records {

namespace {
Json optionalIso(const std::optional<std::int64_t>& at) { return at ? Json(isoUtc(*at)) : Json(nullptr); }

// One object or null, although replies carry it under the plural key "artists".
Json artistsOf(const std::optional<ExternalArtist>& artist) {
  return artist ? Json{{"id", artist->id}, {"name", artist->name}} : Json(nullptr);
}

// The two tests don't overlap, since targetField is null for text: a text message gives {text}, a
// track_share with target t1 gives {"trackId": "t1"}. An empty caption is left out instead of
// being sent as "".
Json content(const MessageRecord& m) {
  Json json = Json::object();
  if (m.kind == messageKinds::text) json["text"] = m.text;
  if (const auto* field = messageKinds::targetField(m.kind); field && m.targetId) json[field] = *m.targetId;
  if (!m.caption.empty()) json["caption"] = m.caption;
  return json;
}

// Judges the newest message alone, so a viewer who wrote it has nothing unread whatever their read
// position. With lastReadSeq 7 and a newest seq of 9 from someone else the result is true; at 9 it
// is false. No read position counts as unread.
bool isUnread(const MemberRecord& viewer, const std::optional<MessageRecord>& last) {
  if (!last || last->senderId == viewer.userId) return false;
  return !viewer.lastReadSeq || *viewer.lastReadSeq < last->seq;
}
}  // namespace

Json MessagingViews::velkoTrackEntity(const TrackRecord& track, const std::string& origin) const {
  auto artworkKey = track.artworkKey;
  // The track's own artwork wins; the release is read only when the track has none.
  if (!artworkKey && track.releaseId)
    if (auto release = catalog_.release(*track.releaseId)) artworkKey = release->artworkKey;
  Json artists = nullptr;
  // The first credit is taken as a stand-by and any primary credit replaces it. Featured A then
  // primary B gives B; with no primary credit A stays; with two primaries the later one is kept.
  for (const auto& credit : catalog_.credits(track.id))
    if (credit.isPrimary || artists.is_null())
      artists = Json{{"id", credit.artist.id}, {"name", credit.artist.displayName}};
  return Json{{"id", track.id},
              {"name", track.name},
              {"source", "velko"},
              {"sourceId", nullptr},
              {"artworkUrl", artworkKey ? Json(artworkTemplate(origin, *artworkKey)) : Json(nullptr)},
              {"artists", artists}};
}

Json MessagingViews::songEntity(const std::string& id, const std::string& origin) const {
  // The service's own catalogue is asked first, so an id known to both resolves to the own track
  // and the external one is not read.
  if (auto track = catalog_.track(id)) return velkoTrackEntity(*track, origin);
  auto song = externalCatalog_.songById(id);
  if (!song) return nullptr;
  // A missing artist only makes "artists" null; the song itself is still returned.
  const auto artist = song->artistId ? externalCatalog_.artistById(*song->artistId) : std::nullopt;
  return Json{{"id", song->id},
              {"name", song->name},
              {"source", song->source},
              {"sourceId", song->sourceId},
              {"artworkUrl", AppleViews::artwork(origin, song->artworkKey)},
              {"artists", artistsOf(artist)}};
}

Json MessagingViews::albumEntity(const std::string& id, const std::string& origin) const {
  auto album = externalCatalog_.albumById(id);
  if (!album) return nullptr;
  const auto artist = album->artistId ? externalCatalog_.artistById(*album->artistId) : std::nullopt;
  return Json{{"id", album->id},
              {"name", album->name},
              {"source", album->source},
              {"sourceId", album->sourceId},
              {"artworkUrl", AppleViews::artwork(origin, album->artworkKey)},
              {"artists", artistsOf(artist)}};
}

Json MessagingViews::artistEntity(const std::string& id, const std::string& origin) const {
  auto artist = externalCatalog_.artistById(id);
  if (!artist) return nullptr;
  return Json{{"id", artist->id},
              {"name", artist->name},
              {"source", artist->source},
              {"sourceId", artist->sourceId},
              {"imageUrl", AppleViews::artwork(origin, artist->imageKey)}};
}

Json MessagingViews::profileEntity(const std::string& id, const std::string& origin) const {
  auto user = users_.byId(id);
  if (!user) return nullptr;
  // avatarUrl signals "no avatar" with an empty string, which is turned into null for the client.
  const auto avatar = avatarUrl(*user, origin);
  return Json{{"id", user->id},
              {"username", user->username},
              {"displayName", user->displayName.empty() ? user->username : user->displayName},
              {"avatarUrl", avatar.empty() ? Json(nullptr) : Json(avatar)}};
}

Json MessagingViews::memberSummaries(const std::vector<MemberRecord>& members,
                                     const std::string& origin) const {
  Json list = Json::array();
  // Members whose user record is not found are skipped, so the list can be shorter than the
  // membership.
  for (const auto& member : members)
    if (auto user = users_.byId(member.userId)) list.push_back(userSummary(*user, origin));
  return list;
}

// Null stands both for a kind without a target and for an item that was not found; callers can't
// tell the two apart.
Json MessagingViews::sharedEntity(const std::string& kind, const std::string& targetId,
                                  const std::string& origin) const {
  if (kind == messageKinds::trackShare) return songEntity(targetId, origin);
  if (kind == messageKinds::albumShare) return albumEntity(targetId, origin);
  if (kind == messageKinds::artistShare) return artistEntity(targetId, origin);
  if (kind == messageKinds::profileShare) return profileEntity(targetId, origin);
  return nullptr;
}

Json MessagingViews::messagePreview(const MessageRecord& m) {
  return Json{{"id", m.id},
              {"conversationId", m.conversationId},
              {"senderId", m.senderId},
              {"kind", m.kind},
              {"createdAt", isoUtc(m.createdAt)},
              {"textPlain", m.kind == messageKinds::text ? Json(m.text) : Json(nullptr)},
              {"content", content(m)}};
}

Json MessagingViews::message(const MessageRecord& m, const std::string& origin) const {
  auto json = messagePreview(m);
  json["clientId"] = m.clientId ? Json(*m.clientId) : Json(nullptr);
  // A sender whose account is not found gives null here, while senderId from the preview still
  // names them.
  const auto sender = users_.byId(m.senderId);
  json["sender"] = sender ? userSummary(*sender, origin) : Json(nullptr);
  json["entity"] = m.targetId ? sharedEntity(m.kind, *m.targetId, origin) : Json(nullptr);
  return json;
}

// Holds no conversation id; markRead adds it to the result for its reply.
Json MessagingViews::readState(const MemberRecord& member) {
  return Json{
      {"userId", member.userId},
      {"lastReadMessageId", member.lastReadMessageId ? Json(*member.lastReadMessageId) : Json(nullptr)},
      {"lastReadAt", optionalIso(member.lastReadAt)}};
}

Json MessagingViews::conversation(const ConversationRecord& c, const std::string& viewerId,
                                  const std::string& origin) const {
  const auto members = conversations_.activeMembers(c.id);
  // The viewer's row is fetched separately from the active members. Without one, the read fields
  // are null and unreadCount is 0.
  const auto viewer = conversations_.member(c.id, viewerId);
  const auto last = messages_.newest(c.id);

  // Stays null for groups, and for a direct conversation whose other member is no longer active or
  // has no user record.
  Json otherUser = nullptr;
  if (c.kind == kDirectConversation)
    for (const auto& member : members)
      if (member.userId != viewerId)
        if (auto user = users_.byId(member.userId)) otherUser = userSummary(*user, origin);

  // unreadCount is a flag in the form of a number: five new messages from others still give 1,
  // because only the newest one is compared.
  return Json{{"id", c.id},
              {"conversationType", c.kind},
              {"title", c.title},
              {"createdAt", isoUtc(c.createdAt)},
              {"lastMessageAt", optionalIso(c.lastMessageAt)},
              {"otherUser", otherUser},
              {"members", memberSummaries(members, origin)},
              {"lastReadMessageId",
               viewer && viewer->lastReadMessageId ? Json(*viewer->lastReadMessageId) : Json(nullptr)},
              {"lastReadAt", viewer ? optionalIso(viewer->lastReadAt) : Json(nullptr)},
              {"lastMessage", last ? messagePreview(*last) : Json(nullptr)},
              {"unreadCount", viewer && isUnread(*viewer, last) ? 1 : 0}};
}

}  // namespace velko::records
