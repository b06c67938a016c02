// The demo catalogue: three artists with accounts, a guest artist without one, three releases
// and eight tracks over the synthesised demo audio, some with lyrics timed to their sections.
#include <nlohmann/json.hpp>

#include "api/app.hpp"
#include "demo_lyrics.hpp"
#include "demo_media_files.hpp"
#include "demo_videos.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kCatalogCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z
// Stored in place of a password hash: no password verifies against it, so artist accounts
// exist for their profiles but nobody can sign in to them.
constexpr const char* kNoPassword = "!";

void seedArtists(App& app) {
  for (const auto& a : demoArtists()) {
    if (a.userId && !app.users.byId(a.userId) && !app.users.usernameTaken(a.username)) {
      UserRecord user;
      user.id = a.userId;
      user.email = std::string(a.username) + "@artists.velko.local";
      user.username = a.username;
      user.displayName = a.displayName;
      user.passwordHash = kNoPassword;
      user.emailVerified = true;
      user.profileType = "artist";
      user.avatarKey = avatarKey(a.username);
      user.createdAt = kCatalogCreatedAt;
      app.users.insert(user);
    }
    const auto account = a.userId ? app.users.byId(a.userId) : std::nullopt;
    // Artists seeded before the demo had portraits get theirs.
    if (account && !account->avatarKey) app.users.setAvatarKey(account->id, avatarKey(a.username));
    app.catalog.upsertArtist(ArtistRecord{a.artistId,
                                          account ? std::optional<std::string>(a.userId) : std::nullopt,
                                          a.username, a.displayName});
  }
}

void seedReleases(App& app) {
  for (const auto& r : demoReleases()) {
    if (!app.users.byId(r.ownerId)) continue;
    app.catalog.upsertRelease(ReleaseRecord{r.id, r.ownerId, r.name, r.type, std::string(r.date),
                                            releaseArtworkKey(r), kCatalogCreatedAt});
  }
}

TrackRecord trackRecord(const DemoTrack& t, std::size_t index) {
  TrackRecord track;
  track.id = t.id;
  track.ownerId = t.ownerId;
  if (t.releaseId) track.releaseId = t.releaseId;
  track.position = t.position;
  track.name = t.title;
  track.audioKey = trackAudioKey(t);
  track.artworkKey = trackArtworkKey(t);
  // The first song has a moment video, which music posts over it show behind the song.
  if (index == 0) track.momentKey = demoVideoOf(t).key;
  track.durationMs = synth::durationMs(t.plan);
  if (t.bpmPublished) track.bpm = t.plan.bpm;
  track.isExplicit = t.isExplicit;
  track.releaseDate = t.releaseDate;
  // One day apart, so that "newest" has a fixed meaning.
  track.createdAt = track.updatedAt = kCatalogCreatedAt + static_cast<std::int64_t>(index) * 86400000;
  return track;
}
}  // namespace

int seedCatalog(App& app) {
  db::Transaction transaction(app.db());
  seedArtists(app);
  seedReleases(app);
  int seeded = 0;
  const auto& tracks = demoTracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto& t = tracks[i];
    if (!app.users.byId(t.ownerId)) continue;
    app.catalog.upsertTrack(trackRecord(t, i));
    std::vector<std::pair<std::string, bool>> credits{{t.primaryArtist, true}};
    if (t.featuredArtist) credits.emplace_back(t.featuredArtist, false);
    app.catalog.setCredits(t.id, credits);
    ++seeded;
  }
  for (const auto& lyrics : demoLyrics())
    if (app.catalog.track(lyrics.trackId)) app.catalog.upsertLyrics(lyrics);
  transaction.commit();
  return seeded;
}

}  // namespace velko
