// The demo catalogue: three artists with accounts, a guest artist without one, three releases
// and eight tracks over the synthesised demo audio, some with lyrics.
#include <nlohmann/json.hpp>

#include "api/app.hpp"
#include "media_seed.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kCatalogCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z
// Stored in place of a password hash: no password verifies against it, so artist accounts
// exist for their profiles but nobody can sign in to them.
constexpr const char* kNoPassword = "!";

struct SeedArtist {
  const char* artistId;
  const char* userId;  // null for a credited artist without an account
  const char* username;
  const char* displayName;
};

const SeedArtist kArtists[] = {
    {"art_marisol", "usr_artist_marisol", "marisol", "Marisol Vega"},
    {"art_northline", "usr_artist_northline", "northline", "Northline"},
    {"art_kepler", "usr_artist_kepler", "keplerbay", "Kepler Bay"},
    {"art_ana_rui", nullptr, "anarui", "Ana Rui"},
};

struct SeedRelease {
  const char* id;
  const char* ownerId;
  const char* name;
  const char* type;
  const char* date;
  int artworkMedia;  // index into demoMedia()
};

const SeedRelease kReleases[] = {
    {"rel_tidal_lines", "usr_artist_marisol", "Tidal Lines", "album", "2025-06-13", 0},
    {"rel_after_hours", "usr_artist_northline", "After Hours", "ep", "2024-11-02", 1},
    {"rel_glass_garden", "usr_artist_kepler", "Glass Garden", "single", "2026-03-20", 2},
};

struct SeedTrack {
  const char* id;
  int media;  // index into demoMedia(): audio, artwork and title
  const char* ownerId;
  const char* releaseId;  // may be null
  int position;
  const char* primaryArtist;
  const char* featuredArtist;  // may be null
  double bpm;                  // 0: unknown
  bool isExplicit;
  const char* releaseDate;
};

const SeedTrack kTracks[] = {
    {"trk_low_tide", 0, "usr_artist_marisol", "rel_tidal_lines", 1, "art_marisol", nullptr, 92.4, false,
     "2025-06-13"},
    {"trk_night_bus", 1, "usr_artist_northline", "rel_after_hours", 1, "art_northline", nullptr, 127.6, true,
     "2024-11-02"},
    {"trk_glass_garden", 2, "usr_artist_kepler", "rel_glass_garden", 1, "art_kepler", nullptr, 100.0, false,
     "2026-03-20"},
    {"trk_salt_air", 3, "usr_artist_marisol", "rel_tidal_lines", 2, "art_marisol", "art_ana_rui", 84.0, false,
     "2025-06-13"},
    {"trk_paper_moons", 4, "usr_artist_marisol", "rel_tidal_lines", 3, "art_marisol", nullptr, 110.0, false,
     "2025-06-13"},
    {"trk_neon_rain", 5, "usr_artist_northline", "rel_after_hours", 2, "art_northline", nullptr, 0, false,
     "2024-11-02"},
    {"trk_quiet_engines", 6, "usr_artist_northline", "rel_after_hours", 3, "art_northline", nullptr, 76.0,
     false, "2024-11-02"},
    {"trk_open_water", 7, "usr_artist_kepler", nullptr, 0, "art_kepler", "art_marisol", 120.0, false,
     "2026-05-01"},
};

struct SeedLine {
  int t;
  const char* e;
  const char* o;
};

nlohmann::json linesJson(std::initializer_list<SeedLine> lines) {
  auto json = nlohmann::json::array();
  for (const auto& line : lines) json.push_back({{"t", line.t}, {"e", line.e}, {"o", line.o}});
  return json;
}

std::string plainText(const nlohmann::json& lines, const char* field) {
  std::string text;
  for (const auto& line : lines) {
    const auto value = line.value(field, "");
    if (value.empty() || value == "♪") continue;
    text += (text.empty() ? "" : "\n") + value;
  }
  return text;
}

std::vector<LyricsRecord> demoLyrics() {
  std::vector<LyricsRecord> lyrics;
  {
    auto lines = linesJson({{0, "♪", ""},
                            {1000, "The water leaves a line of silver", ""},
                            {2500, "Where the morning used to be", ""},
                            {4000, "I follow it along the harbour", ""},
                            {5500, "Low tide, come back to me", ""},
                            {7000, "♪", ""}});
    lyrics.push_back({"trk_low_tide", "en", true, false, plainText(lines, "e"), lines.dump()});
  }
  {
    auto lines = linesJson({{500, "Last bus through the sleeping city", ""},
                            {2000, "Orange lights on the glass", ""},
                            {3500, "Every stop a little story", ""},
                            {5000, "", ""},
                            {6000, "Watching all the night go past", ""}});
    lyrics.push_back({"trk_night_bus", "en", true, false, plainText(lines, "e"), lines.dump()});
  }
  {
    auto lines = linesJson({{0, "Salt air in my hair", "Aire salado en mi pelo"},
                            {1800, "The sea keeps its promises", "El mar cumple sus promesas"},
                            {3600, "I wait for you by the water", "Te espero junto al agua"},
                            {5400, "Until the light comes back", "Hasta que vuelva la luz"}});
    lyrics.push_back({"trk_salt_air", "es", true, true, plainText(lines, "o"), lines.dump()});
  }
  lyrics.push_back({"trk_paper_moons", "en", false, false,
                    "Paper moons over the kitchen table\nWe cut the sky out of the news\nHang it up where we "
                    "are able\nAnd call the evening something new",
                    "[]"});
  return lyrics;
}
}  // namespace

int seedCatalog(App& app) {
  const auto& media = demoMedia();
  db::Transaction transaction(app.db());
  for (const auto& a : kArtists) {
    if (a.userId && !app.users.byId(a.userId) && !app.users.usernameTaken(a.username)) {
      UserRecord user;
      user.id = a.userId;
      user.email = std::string(a.username) + "@artists.velko.local";
      user.username = a.username;
      user.displayName = a.displayName;
      user.passwordHash = kNoPassword;
      user.emailVerified = true;
      user.profileType = "artist";
      user.createdAt = kCatalogCreatedAt;
      app.users.insert(user);
    }
    const bool linked = a.userId && app.users.byId(a.userId);
    app.catalog.upsertArtist(ArtistRecord{
        a.artistId, linked ? std::optional<std::string>(a.userId) : std::nullopt, a.username, a.displayName});
  }
  for (const auto& r : kReleases) {
    if (!app.users.byId(r.ownerId)) continue;
    app.catalog.upsertRelease(ReleaseRecord{r.id, r.ownerId, r.name, r.type, std::string(r.date),
                                            media.at(r.artworkMedia).artworkKey, kCatalogCreatedAt});
  }
  int seeded = 0;
  for (std::size_t i = 0; i < std::size(kTracks); ++i) {
    const auto& t = kTracks[i];
    if (!app.users.byId(t.ownerId)) continue;
    const auto& item = media.at(t.media);
    TrackRecord track;
    track.id = t.id;
    track.ownerId = t.ownerId;
    if (t.releaseId) track.releaseId = t.releaseId;
    track.position = t.position;
    track.name = item.title;
    track.audioKey = item.audioKey;
    track.artworkKey = item.artworkKey;
    track.durationMs = kDemoTrackSeconds * 1000;
    if (t.bpm > 0) track.bpm = t.bpm;
    track.isExplicit = t.isExplicit;
    track.releaseDate = t.releaseDate;
    // One day apart, so that "newest" has a fixed meaning.
    track.createdAt = track.updatedAt = kCatalogCreatedAt + static_cast<std::int64_t>(i) * 86400000;
    app.catalog.upsertTrack(track);
    std::vector<std::pair<std::string, bool>> credits{{t.primaryArtist, true}};
    if (t.featuredArtist) credits.emplace_back(t.featuredArtist, false);
    app.catalog.setCredits(track.id, credits);
    ++seeded;
  }
  for (const auto& lyrics : demoLyrics())
    if (app.catalog.track(lyrics.trackId)) app.catalog.upsertLyrics(lyrics);
  transaction.commit();
  return seeded;
}

}  // namespace velko
