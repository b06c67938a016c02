// The demo listeners' playlists, likes and saves.
#include "api/app.hpp"
#include "seed.hpp"

namespace velko {

namespace {
// Base for both clocks below: playlists and marks each count up from it in hours.
constexpr std::int64_t kPlaylistsCreatedAt = 1767312000000;  // 2026-01-02T00:00:00Z
constexpr std::int64_t kHour = 3600 * 1000;

// Item n takes the track at (n - 1) modulo the list's size: with eight tracks and repeat 5,
// numbers run to 40 and item 9 is the first track again.
struct SeedPlaylist {
  const char* id;
  const char* ownerId;
  const char* name;
  const char* description;
  const char* visibility;
  std::vector<const char*> tracks;
  int repeat;  // the track list is added this many times over
};

// Built on the first call and then shared by reference.
const std::vector<SeedPlaylist>& demoPlaylists() {
  static const std::vector<SeedPlaylist> playlists = {
      {"pl_demo_evening",
       "usr_demo",
       "Evening Drive",
       "Slow songs for the way home.",
       "public",
       {"trk_night_bus", "trk_low_tide", "trk_salt_air", "trk_quiet_engines", "trk_open_water"},
       1},
      {"pl_demo_everything",
       "usr_demo",
       "Everything, Twice Over",
       "",
       "unlisted",
       {"trk_low_tide", "trk_night_bus", "trk_glass_garden", "trk_salt_air", "trk_paper_moons",
        "trk_neon_rain", "trk_quiet_engines", "trk_open_water"},
       5},
      {"pl_demo_sketches",
       "usr_demo",
       "Sketches",
       "Only for me.",
       "private",
       {"trk_paper_moons", "trk_neon_rain"},
       1},
      {"pl_second_mix",
       "usr_second",
       "Second's Mix",
       "",
       "public",
       {"trk_glass_garden", "trk_open_water", "trk_low_tide"},
       1},
      {"pl_second_private", "usr_second", "Hidden Gems", "", "private", {"trk_neon_rain"}, 1},
  };
  return playlists;
}

struct SeedMark {
  const char* userId;
  const char* trackId;
  TrackMark kind;
};

const SeedMark kMarks[] = {
    {"usr_demo", "trk_low_tide", TrackMark::Like},        {"usr_demo", "trk_night_bus", TrackMark::Like},
    {"usr_demo", "trk_salt_air", TrackMark::Like},        {"usr_demo", "trk_open_water", TrackMark::Like},
    {"usr_demo", "trk_glass_garden", TrackMark::Save},    {"usr_demo", "trk_paper_moons", TrackMark::Save},
    {"usr_demo", "trk_low_tide", TrackMark::Save},        {"usr_second", "trk_low_tide", TrackMark::Like},
    {"usr_second", "trk_quiet_engines", TrackMark::Like},
};
}  // namespace

// Needs the owners and tracks stored first: a playlist without its owner is passed over, as is an
// item or mark whose track isn't found. Playlists that were there already are counted too, so a
// rerun returns the same number.
int seedPlaylists(App& app) {
  db::Transaction transaction(app.db());
  int seeded = 0;
  std::int64_t at = kPlaylistsCreatedAt;
  for (const auto& p : demoPlaylists()) {
    // Moves on before the checks below, so a playlist's time depends on its place in the list
    // alone: the third gets 03:00 whichever others are skipped.
    at += kHour;
    if (!app.users.byId(p.ownerId)) continue;
    ++seeded;
    if (app.playlists.find(p.id)) continue;  // kept as the listener left it
    app.playlists.insert(
        PlaylistRecord{p.id, p.ownerId, p.name, p.description, p.visibility, std::nullopt, at, at});
    int number = 0;
    for (int round = 0; round < p.repeat; ++round)
      for (const auto* trackId : p.tracks) {
        // Counted before the lookup, so a missing track leaves a gap in the item ids and later
        // items keep theirs.
        ++number;
        if (!app.catalog.track(trackId)) continue;
        // The number doubles as a millisecond offset, which gives a playlist's items distinct,
        // rising times.
        app.playlists.addItem(std::string(p.id) + "_item_" + std::to_string(number), p.id, trackId,
                              at + number);
      }
  }
  std::int64_t markedAt = kPlaylistsCreatedAt;
  for (const auto& m : kMarks) {
    markedAt += kHour;
    // Unlike the playlists, marks are sent again on each run, with the same times.
    if (app.users.byId(m.userId) && app.catalog.track(m.trackId))
      app.trackActivity.mark(m.kind, m.userId, m.trackId, markedAt);
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
