#include "seed.hpp"

#include "api/app.hpp"
#include "media_seed.hpp"

namespace velko {

SeedSummary seedDemo(App& app) {
  SeedSummary summary;
  summary.accounts = seedAccounts(app);
  summary.mediaObjects = seedMedia(app.blobs());
  summary.tracks = seedCatalog(app);
  summary.playlists = seedPlaylists(app);
  summary.appleSongs = seedAppleCatalog(app);
  summary.posts = seedPosts(app);
  summary.conversations = seedConversations(app);
  if (app.settings().seedBenchPlaylists) seedBenchPlaylists(app);
  return summary;
}

}  // namespace velko
