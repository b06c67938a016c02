#include "api/messaging_records.hpp"

#include "api/app.hpp"
#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "api/message_kinds.hpp"
#include "api/records.hpp"

namespace velko::records {

namespace {
Json optionalIso(const std::optional<std::int64_t>& at) { return at ? Json(isoUtc(*at)) : Json(nullptr); }

Json artistsOf(const std::optional<ExternalArtist>& artist) {
  return artist ? Json{{"id", artist->id}, {"name", artist->name}} : Json(nullptr);
}

Json velkoTrackEntity(Call& call, const TrackRecord& track) {
  auto artworkKey = track.artworkKey;
  if (!artworkKey && track.releaseId)
    if (auto release = call.app.catalog.release(*track.releaseId)) artworkKey = release->artworkKey;
  Json artists = nullptr;
  for (const auto& credit : call.app.catalog.credits(track.id))
    if (credit.isPrimary || artists.is_null())
      artists = Json{{"id", credit.artist.id}, {"name", credit.artist.displayName}};
  return Json{
      {"id", track.id},
      {"name", track.name},
      {"source", "velko"},
      {"sourceId", nullptr},
      {"artworkUrl", artworkKey ? Json(artworkTemplate(call.publicOrigin(), *artworkKey)) : Json(nullptr)},
      {"artists", artists}};
}

Json songEntity(Call& call, const std::string& id) {
  if (auto track = call.app.catalog.track(id)) return velkoTrackEntity(call, *track);
  auto song = call.app.externalCatalog.songById(id);
  if (!song) return nullptr;
  const auto artist = song->artistId ? call.app.externalCatalog.artistById(*song->artistId) : std::nullopt;
  return Json{{"id", song->id},
              {"name", song->name},
              {"source", song->source},
              {"sourceId", song->sourceId},
              {"artworkUrl", appleArtwork(call, song->artworkKey)},
              {"artists", artistsOf(artist)}};
}

Json albumEntity(Call& call, const std::string& id) {
  auto album = call.app.externalCatalog.albumById(id);
  if (!album) return nullptr;
  const auto artist = album->artistId ? call.app.externalCatalog.artistById(*album->artistId) : std::nullopt;
  return Json{{"id", album->id},
              {"name", album->name},
              {"source", album->source},
              {"sourceId", album->sourceId},
              {"artworkUrl", appleArtwork(call, album->artworkKey)},
              {"artists", artistsOf(artist)}};
}

Json artistEntity(Call& call, const std::string& id) {
  auto artist = call.app.externalCatalog.artistById(id);
  if (!artist) return nullptr;
  return Json{{"id", artist->id},
              {"name", artist->name},
              {"source", artist->source},
              {"sourceId", artist->sourceId},
              {"imageUrl", appleArtwork(call, artist->imageKey)}};
}

Json profileEntity(Call& call, const std::string& id) {
  auto user = call.app.users.byId(id);
  if (!user) return nullptr;
  const auto avatar = avatarUrl(*user, call.publicOrigin());
  return Json{{"id", user->id},
              {"username", user->username},
              {"displayName", user->displayName.empty() ? user->username : user->displayName},
              {"avatarUrl", avatar.empty() ? Json(nullptr) : Json(avatar)}};
}

Json content(const MessageRecord& m) {
  Json json = Json::object();
  if (m.kind == messageKinds::text) json["text"] = m.text;
  if (const auto* field = messageKinds::targetField(m.kind); field && m.targetId) json[field] = *m.targetId;
  if (!m.caption.empty()) json["caption"] = m.caption;
  return json;
}

Json memberSummaries(Call& call, const std::vector<MemberRecord>& members) {
  Json list = Json::array();
  for (const auto& member : members)
    if (auto user = call.app.users.byId(member.userId))
      list.push_back(userSummary(*user, call.publicOrigin()));
  return list;
}

bool isUnread(const MemberRecord& viewer, const std::optional<MessageRecord>& last) {
  if (!last || last->senderId == viewer.userId) return false;
  return !viewer.lastReadSeq || *viewer.lastReadSeq < last->seq;
}
}  // namespace

Json sharedEntity(Call& call, const std::string& kind, const std::string& targetId) {
  if (kind == messageKinds::trackShare) return songEntity(call, targetId);
  if (kind == messageKinds::albumShare) return albumEntity(call, targetId);
  if (kind == messageKinds::artistShare) return artistEntity(call, targetId);
  if (kind == messageKinds::profileShare) return profileEntity(call, targetId);
  return nullptr;
}

Json messagePreview(const MessageRecord& m) {
  return Json{{"id", m.id},
              {"conversationId", m.conversationId},
              {"senderId", m.senderId},
              {"kind", m.kind},
              {"createdAt", isoUtc(m.createdAt)},
              {"textPlain", m.kind == messageKinds::text ? Json(m.text) : Json(nullptr)},
              {"content", content(m)}};
}

Json message(Call& call, const MessageRecord& m) {
  auto json = messagePreview(m);
  json["clientId"] = m.clientId ? Json(*m.clientId) : Json(nullptr);
  const auto sender = call.app.users.byId(m.senderId);
  json["sender"] = sender ? userSummary(*sender, call.publicOrigin()) : Json(nullptr);
  json["entity"] = m.targetId ? sharedEntity(call, m.kind, *m.targetId) : Json(nullptr);
  return json;
}

Json readState(const MemberRecord& member) {
  return Json{
      {"userId", member.userId},
      {"lastReadMessageId", member.lastReadMessageId ? Json(*member.lastReadMessageId) : Json(nullptr)},
      {"lastReadAt", optionalIso(member.lastReadAt)}};
}

Json conversation(Call& call, const ConversationRecord& c, const std::string& viewerId) {
  auto& app = call.app;
  const auto members = app.conversations.activeMembers(c.id);
  const auto viewer = app.conversations.member(c.id, viewerId);
  const auto last = app.messages.newest(c.id);

  Json otherUser = nullptr;
  if (c.kind == kDirectConversation)
    for (const auto& member : members)
      if (member.userId != viewerId)
        if (auto user = app.users.byId(member.userId)) otherUser = userSummary(*user, call.publicOrigin());

  return Json{{"id", c.id},
              {"conversationType", c.kind},
              {"title", c.title},
              {"createdAt", isoUtc(c.createdAt)},
              {"lastMessageAt", optionalIso(c.lastMessageAt)},
              {"otherUser", otherUser},
              {"members", memberSummaries(call, members)},
              {"lastReadMessageId",
               viewer && viewer->lastReadMessageId ? Json(*viewer->lastReadMessageId) : Json(nullptr)},
              {"lastReadAt", viewer ? optionalIso(viewer->lastReadAt) : Json(nullptr)},
              {"lastMessage", last ? messagePreview(*last) : Json(nullptr)},
              {"unreadCount", viewer && isUnread(*viewer, last) ? 1 : 0}};
}

}  // namespace velko::records
