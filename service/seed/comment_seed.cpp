// The demo's comments: a track of the demo listener's own (so that a newcomer signed in as the
// demo can try the owner's tools) with threads from several listeners, one comment pinned, one
// hidden, replies to replies, a GIF comment and a shared track; a few comments on other tracks; and
// a thread under each of the two newest demo posts.
#include "api/app.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr const char* kDemoTrackId = "trk_demo_porch_sketch";
constexpr const char* kDemoArtistId = "art_demo";
constexpr std::int64_t kTrackCreatedAt = 1767225600000;   // 2026-01-01T00:00:00Z
constexpr std::int64_t kCommentsStartAt = 1764547200000;  // 2025-12-01T00:00:00Z
constexpr std::int64_t kHour = 3600 * 1000;

struct DemoComment {
  const char* id;
  const char* trackId;
  const char* authorId;
  const char* parentId;     // nullptr for a top-level comment
  const char* replyToUser;  // on a reply to a reply
  const char* kind;
  const char* text;
  const char* gifFromTrack;   // a GIF comment shows this track's artwork
  const char* sharedTrackId;  // a track comment
  bool pinned;
  bool hidden;
  int hoursAfterStart;
};

const DemoComment kComments[] = {
    {"cmt_demo_pinned", kDemoTrackId, "usr_artist_marisol", nullptr, nullptr, "text",
     "The way the bass walks under the chorus is so warm. More of these, please.", nullptr, nullptr, true,
     false, 2},
    {"cmt_demo_thread", kDemoTrackId, "usr_second", nullptr, nullptr, "text",
     "The bridge is my favourite part. How did you record the keys?", nullptr, nullptr, false, false, 30},
    {"cmt_demo_thread_r1", kDemoTrackId, "usr_demo", "cmt_demo_thread", nullptr, "text",
     "Thank you! An old upright in my parents' porch, one take.", nullptr, nullptr, false, false, 31},
    {"cmt_demo_thread_r2", kDemoTrackId, "usr_artist_northline", "cmt_demo_thread", "usr_demo", "text",
     "One take? That explains the room sound. Keep the creaks in.", nullptr, nullptr, false, false, 33},
    {"cmt_demo_thread_r3", kDemoTrackId, "usr_second", "cmt_demo_thread", "usr_artist_northline", "text",
     "Agreed, the creaks are half the charm.", nullptr, nullptr, false, false, 34},
    {"cmt_demo_hidden", kDemoTrackId, "usr_artist_northline", nullptr, nullptr, "text",
     "Follow me for free beats!!! Link in bio", nullptr, nullptr, false, true, 40},
    {"cmt_demo_gif", kDemoTrackId, "usr_second", nullptr, nullptr, "gif", "", "trk_glass_garden", nullptr,
     false, false, 52},
    {"cmt_demo_shared", kDemoTrackId, "usr_artist_marisol", nullptr, nullptr, "track",
     "If you like this one, Low Tide has the same mood.", nullptr, "trk_low_tide", false, false, 60},
    {"cmt_demo_newest", kDemoTrackId, "usr_artist_kepler", nullptr, nullptr, "text",
     "On repeat while I paint tonight.", nullptr, nullptr, false, false, 70},
    {"cmt_low_tide_1", "trk_low_tide", "usr_demo", nullptr, nullptr, "text", "This one never gets old.",
     nullptr, nullptr, false, false, 5},
    {"cmt_low_tide_2", "trk_low_tide", "usr_second", nullptr, nullptr, "text",
     "Headphones on, lights off. Perfect.", nullptr, nullptr, false, false, 12},
    {"cmt_low_tide_2_r1", "trk_low_tide", "usr_artist_marisol", "cmt_low_tide_2", nullptr, "text",
     "That is exactly how it was written.", nullptr, nullptr, false, false, 14},
    {"cmt_night_bus_1", "trk_night_bus", "usr_second", nullptr, nullptr, "text", "The synth at 0:45!",
     nullptr, nullptr, false, false, 20},
};

// The demo listener's own track, over the audio and artwork of a catalogue track.
bool seedDemoTrack(App& app) {
  auto source = app.catalog.track("trk_open_water");
  if (!source || !app.users.byId("usr_demo")) return false;
  app.catalog.upsertArtist(ArtistRecord{kDemoArtistId, std::string("usr_demo"), "demo", "Demo Listener"});
  TrackRecord track;
  track.id = kDemoTrackId;
  track.ownerId = "usr_demo";
  track.name = "Porch Sketch";
  track.audioKey = source->audioKey;
  track.artworkKey = source->artworkKey;
  track.durationMs = source->durationMs;
  track.releaseDate = "2023-09-01";
  track.createdAt = track.updatedAt = kTrackCreatedAt;
  app.catalog.upsertTrack(track);
  app.catalog.setCredits(track.id, {{kDemoArtistId, true}});
  return true;
}

// Comments on the newest demo posts, so that the feed's comments rail has something to show.
struct DemoPostComment {
  const char* id;
  const char* postId;
  const char* authorId;
  const char* parentId;     // nullptr for a top-level comment
  const char* replyToUser;  // on a reply to a reply
  const char* text;
  int hoursAfterStart;
};

// Hours after the start above; the posts come out from 2026-01-05 (hour 840) in five-hour steps.
const DemoPostComment kPostComments[] = {
    {"cmt_post_48_a", "pst_048", "usr_second", nullptr, nullptr, "This is the one I needed today.", 1080},
    {"cmt_post_48_b", "pst_048", "usr_artist_northline", nullptr, nullptr, "Sounds like a summer night.",
     1081},
    {"cmt_post_48_b1", "pst_048", "usr_demo", "cmt_post_48_b", nullptr, "Exactly what I thought!", 1082},
    {"cmt_post_48_b2", "pst_048", "usr_artist_kepler", "cmt_post_48_b", "usr_demo", "Same here, on repeat.",
     1083},
    {"cmt_post_47_a", "pst_047", "usr_artist_marisol", nullptr, nullptr, "Who made the artwork?", 1074},
};

CommentRecord commentRecord(App& app, const DemoComment& d) {
  CommentRecord c;
  c.id = d.id;
  c.targetType = CommentTarget::Track;
  c.targetId = d.trackId;
  c.authorId = d.authorId;
  if (d.parentId) c.parentId = d.parentId;
  if (d.replyToUser) c.replyToUserId = d.replyToUser;
  c.kind = d.kind;
  c.text = d.text;
  if (d.gifFromTrack)
    if (auto track = app.catalog.track(d.gifFromTrack)) c.gifKey = track->artworkKey;
  if (d.sharedTrackId) c.sharedTrackId = d.sharedTrackId;
  c.isPinned = d.pinned;
  c.isHidden = d.hidden;
  c.createdAt = kCommentsStartAt + d.hoursAfterStart * kHour;
  return c;
}

bool canSeed(App& app, const DemoComment& d) {
  if (app.comments.find(d.id) || !app.catalog.track(d.trackId) || !app.users.byId(d.authorId)) return false;
  return !d.replyToUser || app.users.byId(d.replyToUser);
}
}  // namespace

int seedComments(App& app) {
  db::Transaction transaction(app.db());
  seedDemoTrack(app);
  int seeded = 0;
  for (const auto& d : kComments) {
    if (!canSeed(app, d)) continue;
    if (d.parentId && !app.comments.find(d.parentId)) continue;
    app.comments.insert(commentRecord(app, d));
    ++seeded;
  }
  for (const auto& d : kPostComments) {
    if (app.comments.find(d.id) || !app.posts.find(d.postId) || !app.users.byId(d.authorId)) continue;
    if (d.parentId && !app.comments.find(d.parentId)) continue;
    CommentRecord c;
    c.id = d.id;
    c.targetType = CommentTarget::Post;
    c.targetId = d.postId;
    c.authorId = d.authorId;
    if (d.parentId) c.parentId = d.parentId;
    if (d.replyToUser && app.users.byId(d.replyToUser)) c.replyToUserId = d.replyToUser;
    c.text = d.text;
    c.createdAt = kCommentsStartAt + d.hoursAfterStart * kHour;
    app.comments.insert(c);
    ++seeded;
  }
  // A few likes, so that counts and the listener's own marks show.
  for (const char* id : {"cmt_demo_pinned", "cmt_demo_thread", "cmt_low_tide_2"})
    for (const char* user : {"usr_second", "usr_artist_kepler"})
      if (app.comments.find(id) && app.users.byId(user)) app.comments.like(id, user, kTrackCreatedAt);
  transaction.commit();
  return seeded;
}

}  // namespace velko
