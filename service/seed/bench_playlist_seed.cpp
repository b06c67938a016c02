// Two large playlists of the demo listener for the playlist benchmarks: `pl_bench_100` and
// `pl_bench_10000`, their items cycling through the catalogue's tracks.
#include "api/app.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr const char* kOwnerId = "usr_demo";
// Older than the demo's own playlists, so that they sort after them in the listener's list.
constexpr std::int64_t kBenchCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z

struct BenchPlaylist {
  const char* id;
  const char* name;
  int items;
};

const BenchPlaylist kBenchPlaylists[] = {
    {"pl_bench_10000", "Bench: 10,000 Tracks", 10000},
    {"pl_bench_100", "Bench: 100 Tracks", 100},
};
}  // namespace

int seedBenchPlaylists(App& app) {
  if (!app.users.byId(kOwnerId)) return 0;
  const auto trackIds = app.catalog.trackIds();
  if (trackIds.empty()) return 0;

  db::Transaction transaction(app.db());
  int seeded = 0;
  std::int64_t at = kBenchCreatedAt;
  for (const auto& bench : kBenchPlaylists) {
    at += 1000;
    ++seeded;
    if (app.playlists.find(bench.id)) continue;
    app.playlists.insert(PlaylistRecord{bench.id, kOwnerId, bench.name, "", "public", std::nullopt, at, at});
    std::vector<PlaylistItemRecord> items;
    items.reserve(bench.items);
    for (int position = 0; position < bench.items; ++position)
      items.push_back(PlaylistItemRecord{std::string(bench.id) + "_item_" + std::to_string(position),
                                         bench.id, trackIds[position % trackIds.size()], position,
                                         at + position});
    app.playlists.insertItems(items);
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
