// The demo's posts: music posts over the demo songs, pictures with and without a song, posts that
// share a song of the external catalogue or of another service, by several listeners and artists,
// with likes and reposts among them. Every shape of post the interface has a rule for appears. The
// newest posts carry the demo videos.
#include <array>

#include "api/app.hpp"
#include "catalog/apple_catalogue.hpp"
#include "demo_media_files.hpp"
#include "demo_videos.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kFirstPostAt = 1767571200000;  // 2026-01-05T00:00:00Z
constexpr std::int64_t kPostSpacing = 5 * 3600 * 1000;
constexpr int kPicturePostCount = 48;  // the first posts, in the shapes below
constexpr int kVideoPostCount = 12;    // after them, in the video shapes

const std::array<const char*, 5> kAuthors = {"usr_artist_marisol", "usr_second", "usr_artist_northline",
                                             "usr_demo", "usr_artist_kepler"};
const std::array<const char*, 6> kAppleSongs = {"1440000101", "1440000102", "1440000201",
                                                "1440000202", "1440000301", "1440000302"};
const std::array<const char*, 12> kCaptions = {
    "late night session, headphones on",
    "  first take, no edits  ",
    "this one is for the bus ride home",
    "",
    "found this on a rainy afternoon",
    "drums recorded in the kitchen",
    "new mix! tell me what you think",
    "sunset over the harbour",
    "",
    "on repeat all week",
    "a little something from the studio",
    "the bridge gets me every time",
};

// The shapes a post takes, one after the other.
enum class Shape {
  MusicPost,  // kind pmo, the song beside the content: background from its cover, preview from its audio
  PictureWithSong,     // kind image, a cover picture and a song whose audio is the preview
  CatalogueTrack,      // kind track, a song of the external catalogue: a track block and no preview
  Picture,             // kind image, a picture alone
  TemplateMusicPost,   // kind image made from the music template, the song inside the content
  OtherServiceTrack,   // kind track, a song shared from another service (spotify)
  CatalogueMusicPost,  // kind pmo, a song of the external catalogue: its clip is the preview
  DescribedTrack,      // kind pmo, a track described inside the content only
};
constexpr int kShapeCount = 8;

// The shapes of the newest posts, one after the other.
enum class VideoShape {
  Video,               // kind video, a clip of a song alone: it plays with its sound
  VideoWithSong,       // kind video with its song: the song is the preview and the clip stays muted
  MusicPostWithVideo,  // kind pmo with a clip of its own: no moment video although its song has one
};
constexpr int kVideoShapeCount = 3;

std::string imageMedia(const std::string& key) {
  return Json::array({Json{{"kind", "image"}, {"key", key}}}).dump();
}

std::string videoMedia(const DemoVideo& video) {
  return Json::array({Json{{"kind", "video"}, {"key", video.key}}}).dump();
}

void applyVideoShape(PostRecord& post, VideoShape shape, const DemoTrack& track) {
  switch (shape) {
    case VideoShape::Video:
      post.kind = "video";
      post.mediaJson = videoMedia(demoVideoOf(track));
      break;
    case VideoShape::VideoWithSong:
      post.kind = "video";
      post.mediaJson = videoMedia(demoVideoOf(track));
      post.velkoTrackId = track.id;
      break;
    case VideoShape::MusicPostWithVideo:
      post.kind = "pmo";
      post.mediaJson = videoMedia(demoSecondVideo());
      post.velkoTrackId = demoTracks().front().id;  // the song with a moment video
      break;
  }
}

PostRecord demoPost(App& app, int index) {
  const auto& tracks = demoTracks();
  const auto& releases = demoReleases();
  const auto& track = tracks[index % tracks.size()];
  const std::string appleSource = kAppleSongs[index % kAppleSongs.size()];
  const auto appleSong = app.externalCatalog.songBySource(kAppleMusic, appleSource);

  PostRecord post;
  char id[16];
  std::snprintf(id, sizeof id, "pst_%03d", index + 1);
  post.id = id;
  post.ownerId = kAuthors[index % kAuthors.size()];
  post.caption = kCaptions[index % kCaptions.size()];
  post.createdAt = kFirstPostAt + index * kPostSpacing;

  if (index >= kPicturePostCount) {
    applyVideoShape(post, static_cast<VideoShape>((index - kPicturePostCount) % kVideoShapeCount), track);
    return post;
  }
  switch (static_cast<Shape>(index % kShapeCount)) {
    case Shape::MusicPost:
      post.kind = "pmo";
      post.velkoTrackId = track.id;
      break;
    case Shape::PictureWithSong:
      post.kind = "image";
      post.mediaJson = imageMedia(releaseArtworkKey(releases[index % releases.size()]));
      post.velkoTrackId = track.id;
      break;
    case Shape::CatalogueTrack:
      post.kind = "track";
      if (appleSong) post.catalogSongId = appleSong->id;
      break;
    case Shape::Picture:
      post.kind = "image";
      post.mediaJson = imageMedia(trackArtworkKey(track));
      break;
    case Shape::TemplateMusicPost:
      post.kind = "image";
      post.templateName = "pmo";
      post.velkoTrackId = track.id;
      post.velkoTrackInContent = true;
      break;
    case Shape::OtherServiceTrack:
      post.kind = "track";
      post.trackSnapshotJson = Json{{"id", nullptr},
                                    {"name", "Borrowed Light"},
                                    {"source", "spotify"},
                                    {"source_id", "4uLU6hMCjMI75M1A2tKUQC"},
                                    {"artwork_url", nullptr},
                                    {"preview_url", nullptr},
                                    {"artist", {{"name", "The Outer Rooms"}}}}
                                   .dump();
      break;
    case Shape::CatalogueMusicPost:
      post.kind = "pmo";
      post.templateName = "pmo";
      if (appleSong) post.catalogSongId = appleSong->id;
      break;
    case Shape::DescribedTrack:
      post.kind = "pmo";
      post.contentTrackJson = Json{
          {"source", "apple_music"},
          {"source_id", appleSource},
          {"title", appleSong ? appleSong->name : "Harbour Lights"},
          {"artist_name", "Harbour Lights"},
          {"artwork_url", nullptr},
          {"preview_url",
           nullptr}}.dump();
      break;
  }
  return post;
}

// Who liked and reposted what: a spread that gives some posts none, some one and some several.
void seedMarks(App& app, const PostRecord& post, int index) {
  std::int64_t at = post.createdAt + 60 * 1000;
  for (std::size_t who = 0; who < kAuthors.size(); ++who) {
    if (kAuthors[who] == post.ownerId) continue;
    if ((index + static_cast<int>(who)) % 3 == 0)
      app.posts.mark(PostMark::Like, kAuthors[who], post.id, at++);
    if ((index * 2 + static_cast<int>(who)) % 7 == 0)
      app.posts.mark(PostMark::Repost, kAuthors[who], post.id, at++);
  }
}
}  // namespace

int seedPosts(App& app) {
  db::Transaction transaction(app.db());
  int seeded = 0;
  for (int index = 0; index < kPicturePostCount + kVideoPostCount; ++index) {
    auto post = demoPost(app, index);
    if (!app.users.byId(post.ownerId)) continue;
    if (!app.posts.find(post.id)) {
      app.posts.insert(post);
      seedMarks(app, post, index);
    }
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
