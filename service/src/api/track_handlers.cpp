// The service's own catalogue: track detail, lyrics, play reports, likes and saves,
// releases and the track search.
#include "api/track_handlers.hpp"

#include <cmath>

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
// 86,400,000 ms; readListenMs accepts this value itself and refuses 86,400,001.
constexpr std::int64_t kLongestListenMs = 24LL * 3600 * 1000;
constexpr std::size_t kPlaySourceMax = 200;
constexpr std::size_t kAppVersionMax = 64;
constexpr int kSearchDefaultLimit = 20;
constexpr int kSearchMaxLimit = 50;
// Compared with the byte size of the trimmed query, whereas the two text limits above are counted
// in code points.
constexpr std::size_t kSearchTextMax = 200;

// A track that doesn't exist and one hidden from the caller give the same 404, so the reply
// doesn't reveal that a hidden track exists. Takes the optional call.user, so it also works for
// signed-out callers.
TrackRecord requireTrack(const TrackArea& area, const Call& call) {
  auto track = area.catalog.track(call.params.at("trackId"));
  if (!track || !canSeeContentOf(area.profiles, call.user, track->ownerId))
    throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  return *track;
}

Response trackDetail(const TrackArea& area, Call& call) {
  const auto track = requireTrack(area, call);
  return okReply(Json{{"track", area.views.track(track, call.origin)},
                      {"viewer", area.views.viewer(call.user, track.id)}});
}

Response trackLyrics(const TrackArea& area, Call& call) {
  const auto track = requireTrack(area, call);
  auto lyrics = area.catalog.lyrics(track.id);
  if (!lyrics) throw ApiFailure(404, codes::lyricsNotFound, messages::lyricsNotFound);
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
  // value is no array, so the next line turns it into an empty list and the reply still carries
  // plain_text and the other fields.
  auto lines = Json::parse(lyrics->linesJson, nullptr, false);
  if (!lines.is_array()) lines = Json::array();
  return okReply(Json{{"track_id", track.id},
                      {"lyrics",
                       {{"is_synced", lyrics->isSynced},
                        {"lyrics_json", lines},
                        {"original_language", lyrics->originalLanguage},
                        {"has_translation", lyrics->hasTranslation},
                        {"plain_text", lyrics->plainText}}}});
}

// listenMs: a whole number of milliseconds, 0 .. one day.
std::int64_t readListenMs(const Json& json) {
  auto it = json.find("listenMs");
  // Relies on invalidField not returning: the next line dereferences the iterator, which is the
  // end iterator when the field is missing.
  if (it == json.end() || it->is_null()) body::invalidField("listenMs", "'listenMs' is required.");
  // The -1.0 merely fills in for a value that is no number; the type test below rejects that case
  // before the range check sees it. Numbers are judged by value, not by notation: 1500 and 1500.0
  // pass, 1500.5 is refused.
  const double raw = it->is_number() ? it->get<double>() : -1.0;
  if (!it->is_number() || raw != std::floor(raw))
    body::invalidField("listenMs", "'listenMs' must be a whole number of milliseconds.");
  // Must come before the cast, since converting a double that doesn't fit into int64 is undefined
  // behaviour. Whole numbers in this range are exact in a double, so the cast loses nothing.
  if (raw < 0 || raw > static_cast<double>(kLongestListenMs))
    body::invalidField("listenMs", "'listenMs' must be between 0 and one day.");
  return static_cast<std::int64_t>(raw);
}

// The fallback is returned unmeasured when the field has no value. The limit counts code points,
// so 200 two-byte letters, 400 bytes in all, still fit a maximum of 200.
std::string limitedText(const Json& json, const std::string& field, std::size_t max,
                        const std::string& fallback) {
  auto value = body::optionalString(json, field);
  if (!value) return fallback;
  if (rules::characterCount(*value) > max)
    body::invalidField(field, "'" + field + "' can be at most " + std::to_string(max) + " characters.");
  return *value;
}

// The track is checked before the body is read, and each field is validated before recordPlay, so
// a refused request stores no play.
Response trackPlay(const TrackArea& area, Call& call) {
  const auto track = requireTrack(area, call);
  const auto json = body::object(call.request);
  PlayRecord play;
  play.trackId = track.id;
  play.userId = call.currentUser().id;
  play.listenMs = readListenMs(json);
  play.source = limitedText(json, "source", kPlaySourceMax, "web_player");
  play.completed = body::optionalBool(json, "completed").value_or(false);
  play.appVersion = limitedText(json, "appVersion", kAppVersionMax, "");
  // The time comes from the service's clock, not from the client's report.
  play.createdAt = area.clock();
  area.activity.recordPlay(play);
  // The count is read after the play has been recorded, so keep this order.
  return okReply(Json{{"recorded", true}, {"play_count", area.activity.playCount(track.id)}}, 201);
}

// Reads the state and the count back from the repository instead of assuming the change took
// effect. The kind picks both field names: Like gives isLiked and like_count, anything else
// isSaved and save_count.
Response markReply(const TrackArea& area, const Call& call, TrackMark kind, const std::string& trackId) {
  auto& activity = area.activity;
  const bool liked = kind == TrackMark::Like;
  return okReply(
      Json{{liked ? "isLiked" : "isSaved", activity.isMarked(kind, call.currentUser().id, trackId)},
           {liked ? "like_count" : "save_count", activity.markCount(kind, trackId)}});
}

// Builds one handler for four routes, with kind and direction fixed at registration: "/unlike" is
// Like with on false, so it calls unmark and answers with isLiked and like_count. The visibility
// check applies to removing a mark as well as to setting one.
Handler markHandler(const TrackArea& area, TrackMark kind, bool on) {
  // Captures area by value, so the handler doesn't depend on the caller's TrackArea object. The
  // copy still refers to the same repositories and views, which must outlive the routes.
  return [area, kind, on](Call& call) -> Outcome {
    const auto track = requireTrack(area, call);
    if (on)
      area.activity.mark(kind, call.currentUser().id, track.id, area.clock());
    else
      area.activity.unmark(kind, call.currentUser().id, track.id);
    return markReply(area, call, kind, track.id);
  };
}

Response releaseDetail(const TrackArea& area, Call& call) {
  auto release = area.catalog.release(call.params.at("releaseId"));
  // As in requireTrack, a hidden release and an unknown one are answered alike.
  if (!release || !canSeeContentOf(area.profiles, call.user, release->ownerId))
    throw ApiFailure(404, codes::notFound, messages::releaseNotFound);
  const auto& origin = call.origin;
  Json tracks = Json::array();
  for (const auto& track : area.catalog.releaseTracks(release->id))
    tracks.push_back(area.views.track(track, origin));
  // Can be empty even after the check above, because canSeeContentOf lets content through when its
  // owner is gone. The reply then has a null owner but still carries owner_id.
  const auto owner = area.users.byId(release->ownerId);
  // Both branches of each conditional are wrapped in Json because the operator needs a common
  // type; absent values thus appear as null instead of being left out. The track_count is the size
  // of the list built above, so the two agree.
  return okReply(Json{
      {"album",
       {{"id", release->id},
        {"name", release->name},
        {"artwork_url",
         release->artworkKey ? Json(records::artworkTemplate(origin, *release->artworkKey)) : Json(nullptr)},
        {"release_type", release->releaseType},
        {"release_date", release->releaseDate ? Json(*release->releaseDate) : Json(nullptr)},
        {"track_count", tracks.size()},
        {"owner_id", release->ownerId}}},
      {"owner", owner ? records::userSummary(*owner, origin) : Json(nullptr)},
      {"tracks", tracks}});
}

Response trackSearch(const TrackArea& area, Call& call) {
  const int limit = query::limit(call.request, kSearchDefaultLimit, kSearchMaxLimit);
  // A missing q is treated like a blank one: the reply is an empty list, not an error. The trimmed
  // text is what gets searched and echoed as query.
  const auto text = rules::trim(call.request.queryParam("q").value_or(""));
  Json tracks = Json::array();
  // Blank text matches nothing; overlong text cannot match a name and is not searched.
  if (!text.empty() && text.size() <= kSearchTextMax)
    for (const auto& track : area.catalog.search(text, call.viewerId(), limit))
      tracks.push_back(area.views.track(track, call.origin));
  return okReply(Json{{"query", text}, {"tracks", tracks}});
}
}  // namespace

void addTrackRoutes(Routes& routes, const TrackArea& area) {
  // The placeholder name must match the key requireTrack reads from call.params; releaseId below
  // is tied to releaseDetail in the same way.
  const std::string song = "/api/music/velko/songs/{trackId}";
  routes.add("GET", "/api/music/velko/search", {Access::Public, true, withDeps(area, trackSearch)});
  routes.add("GET", song, {Access::Public, true, withDeps(area, trackDetail)});
  routes.add("GET", song + "/lyrics", {Access::Public, true, withDeps(area, trackLyrics)});
  // This handler and the mark handlers call currentUser(), so their routes need a signed-in
  // caller. The public GET handlers work from the optional call.user or viewerId().
  routes.add("POST", song + "/play", {Access::Verified, true, withDeps(area, trackPlay)});
  routes.add("POST", song + "/like", {Access::Verified, true, markHandler(area, TrackMark::Like, true)});
  routes.add("POST", song + "/unlike", {Access::Verified, true, markHandler(area, TrackMark::Like, false)});
  routes.add("POST", song + "/save", {Access::Verified, true, markHandler(area, TrackMark::Save, true)});
  routes.add("POST", song + "/unsave", {Access::Verified, true, markHandler(area, TrackMark::Save, false)});
  routes.add("GET", "/api/music/velko/releases/{releaseId}",
             {Access::Public, true, withDeps(area, releaseDetail)});
}

}  // namespace velko
