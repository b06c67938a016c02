// The stand-in Apple Music catalogue as held at start (some artists' discographies only in part),
// the demo listeners' liked, saved and followed Apple Music records, recent plays for the trending
// lists, and the badges offered among search suggestions.
#include "api/app.hpp"
#include "catalog/apple_catalogue.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kMarkedAt = 1767398400000;  // 2026-01-03T00:00:00Z
constexpr std::int64_t kHour = 3600 * 1000;

struct SeedMark {
  const char* userId;
  CatalogTarget target;
  const char* sourceId;
  CatalogMark kind;
};

const SeedMark kMarks[] = {
    {"usr_demo", CatalogTarget::Song, "1440000101", CatalogMark::Like},
    {"usr_demo", CatalogTarget::Song, "1440000201", CatalogMark::Like},
    {"usr_demo", CatalogTarget::Song, "1440000301", CatalogMark::Like},
    {"usr_demo", CatalogTarget::Song, "1440000102", CatalogMark::Save},
    {"usr_demo", CatalogTarget::Song, "1440000302", CatalogMark::Save},
    {"usr_demo", CatalogTarget::Album, "1440000002", CatalogMark::Like},
    {"usr_demo", CatalogTarget::Artist, "900001", CatalogMark::Follow},
    {"usr_second", CatalogTarget::Song, "1440000101", CatalogMark::Like},
    {"usr_second", CatalogTarget::Song, "1440000202", CatalogMark::Save},
};

const SearchBadge kBadges[] = {
    {"bdg_night", "Night", "Popular search"},       {"bdg_harbour", "Harbour", "Popular search"},
    {"bdg_copper", "Copper", "Popular search"},     {"bdg_water", "Water", "Popular search"},
    {"bdg_midnight", "Midnight", "Popular search"},
};

std::string recordId(CatalogTarget target, const std::string& sourceId) {
  switch (target) {
    case CatalogTarget::Song:
      return apple::songId(sourceId);
    case CatalogTarget::Album:
      return apple::albumId(sourceId);
    case CatalogTarget::Artist:
      return apple::artistId(sourceId);
  }
  return sourceId;
}

// Plays over the last days, so that the trending lists rank something whenever the demo starts.
// Added only to a catalogue without plays, so a second start adds none.
void seedRecentPlays(App& app) {
  auto check = app.db().prepare("SELECT 1 FROM catalog_plays LIMIT 1");
  if (check.step()) return;
  const auto& songs = apple::standInCatalogue().songs;
  const auto now = app.now();
  for (std::size_t i = 0; i < songs.size(); ++i) {
    if (!app.externalCatalog.songBySource(kAppleMusic, songs[i].sourceId)) continue;
    const int plays = static_cast<int>((i * 7) % 5);  // 0..4, spread so that scores tie and differ
    for (int p = 0; p < plays; ++p)
      app.catalogMarks.recordPlay(apple::songId(songs[i].sourceId), std::nullopt,
                                  now - (static_cast<std::int64_t>(p) * 29 + 1) * kHour);
  }
}
}  // namespace

int seedAppleCatalog(App& app) {
  const auto& catalogue = apple::standInCatalogue();
  db::Transaction transaction(app.db());
  const apple::Store store{app.db(), app.externalCatalog, app.blobs()};
  for (const auto& artist : catalogue.artists) apple::importArtist(store, artist);
  int songs = 0;
  for (const auto& album : catalogue.albums)
    if (album.heldAtStart) songs += apple::importAlbum(store, album);
  std::int64_t at = kMarkedAt;
  for (const auto& m : kMarks) {
    at += kHour;
    if (app.users.byId(m.userId))
      app.catalogMarks.mark(m.kind, m.target, m.userId, recordId(m.target, m.sourceId), at);
  }
  for (const auto& badge : kBadges) app.searchBadges.upsert(badge);
  seedRecentPlays(app);
  transaction.commit();
  return songs;
}

}  // namespace velko
