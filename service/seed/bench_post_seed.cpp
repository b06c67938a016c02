// A long feed for the feed benchmark: `kBenchPostCount` posts older than the demo's own, by the demo
// authors, taking turns between a picture with a song, a video, and a music post, so that a long
// scroll meets every kind of media layer.
#include <array>
#include <cstdio>

#include "api/app.hpp"
#include "demo_media_files.hpp"
#include "demo_videos.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr int kBenchPostCount = 240;
// Before the demo's first post, one minute apart, the newest first after the demo's.
constexpr std::int64_t kBenchNewestAt = 1767484800000;  // 2026-01-04T00:00:00Z
constexpr std::int64_t kBenchSpacing = 60 * 1000;

const std::array<const char*, 4> kBenchAuthors = {"usr_artist_marisol", "usr_second", "usr_artist_northline",
                                                  "usr_artist_kepler"};

PostRecord benchPost(int index) {
  const auto& tracks = demoTracks();
  const auto& track = tracks[index % tracks.size()];
  PostRecord post;
  char id[24];
  std::snprintf(id, sizeof id, "pst_bench_%03d", index + 1);
  post.id = id;
  post.ownerId = kBenchAuthors[index % kBenchAuthors.size()];
  post.caption = "bench post " + std::to_string(index + 1);
  post.createdAt = kBenchNewestAt - index * kBenchSpacing;
  switch (index % 3) {
    case 0:
      post.kind = "image";
      post.mediaJson = Json::array({Json{{"kind", "image"}, {"key", trackArtworkKey(track)}}}).dump();
      post.velkoTrackId = track.id;
      break;
    case 1:
      post.kind = "video";
      post.mediaJson =
          Json::array({Json{{"kind", "video"}, {"key", demoVideos()[index % demoVideos().size()].key}}})
              .dump();
      break;
    default:
      post.kind = "pmo";
      post.velkoTrackId = track.id;
      break;
  }
  return post;
}
}  // namespace

int seedBenchPosts(App& app) {
  db::Transaction transaction(app.db());
  int seeded = 0;
  for (int index = 0; index < kBenchPostCount; ++index) {
    auto post = benchPost(index);
    if (!app.users.byId(post.ownerId)) continue;
    if (!app.posts.find(post.id)) app.posts.insert(post);
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
