/*
 * Runs the demo seeders in sequence and gathers their counts into one summary.
 */
#include "seed.hpp"

#include "api/app.hpp"
#include "gapless_album_seed.hpp"
#include "media_seed.hpp"

namespace velko {

SeedSummary seedDemo(App& app) {
  SeedSummary summary;
  summary.accounts = seedAccounts(app);
  // Media comes before the catalogue, so a missing generated file throws before any track is
  // stored.
  summary.mediaObjects = seedMedia(app.blobs()) + seedDemoVideos(app.blobs()) +
                         seedGaplessAlbumMedia(app.blobs(), builtDemoMediaFolder());
  summary.tracks = seedCatalog(app) + seedGaplessAlbum(app);
  summary.playlists = seedPlaylists(app);
  // Must precede seedPosts(), which looks these songs up to link them to posts.
  summary.appleSongs = seedAppleCatalog(app);
  seedSocialGraph(app);
  summary.posts = seedPosts(app);
  summary.comments = seedComments(app);
  summary.conversations = seedConversations(app);
  // Bench data is optional and its counts stay out of the summary.
  if (app.settings().seedBenchPlaylists) seedBenchPlaylists(app);
  if (app.settings().seedBenchPosts) seedBenchPosts(app);
  return summary;
}

}  // namespace velko
