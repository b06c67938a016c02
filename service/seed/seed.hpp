#pragma once
// Deterministic demo data. One file per aggregate; each seeder is idempotent, so starting
// again on the same data folder changes nothing but the settings-driven values (the password).
#include <string>

namespace velko {

class App;

struct SeedSummary {
  int accounts = 0;
  int mediaObjects = 0;
  int tracks = 0;
  int playlists = 0;
  int appleSongs = 0;
  int posts = 0;
  int comments = 0;
  int conversations = 0;
};

// Listeners with their portraits.
int seedAccounts(App& app);
// Artists (with their accounts), releases, tracks with credits and lyrics; returns the track count.
int seedCatalog(App& app);
// Playlists, likes and saves of the demo listeners; returns the number of demo playlists.
int seedPlaylists(App& app);
// With the bench setting: the demo listener's playlists of 100 and 10,000 items.
int seedBenchPlaylists(App& app);
// With the bench setting: a long run of older posts after the demo's, for the feed benchmark.
int seedBenchPosts(App& app);
// For load benchmarks (a development endpoint): `count` verified listeners bench.0001@velko.local …
// (user names bench_0001 …) sharing the demo password; returns how many exist afterwards.
int seedBenchListeners(App& app, int count);
// The stand-in Apple Music catalogue with preview clips; returns the song count.
int seedAppleCatalog(App& app);
// Listeners, follows, follow requests, badges and profile songs; returns the edges added.
int seedSocialGraph(App& app);
// Posts of the demo listeners and artists with their likes and reposts; returns the post count.
int seedPosts(App& app);
// The demo listener's own track with comment threads on it, and comments on other tracks; returns
// the number of comments made now (none on a second run).
int seedComments(App& app);
// The demo listener's direct and group conversations; returns how many were made.
int seedConversations(App& app);
SeedSummary seedDemo(App& app);

}  // namespace velko
