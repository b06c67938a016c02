// The demo videos the build rendered, the video posts of the demo feed, and the development
// endpoint that gives a journey's listener a post of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "demo_videos.hpp"
#include "post_support.hpp"
#include "run_program.hpp"

namespace velko::test {
namespace {

const std::string kPosts = "/api/posts/";

// The reply's media URL as a path of this service.
std::string mediaPath(const Json& url) {
  const auto text = url.get<std::string>();
  const auto at = text.find("/media/");
  return at == std::string::npos ? text : text.substr(at);
}

// Pages through the home feed 20 posts at a time, handing each reply's nextCursor to the next
// request, and stops when that cursor is no longer a string. Posts keep the order the service gave
// them, which the bench test relies on.
std::vector<Json> wholeFeed(Client& client) {
  std::vector<Json> posts;
  // Starts out null, so the first request carries no cursor parameter.
  Json cursor;
  do {
    std::string target = "/api/feed/home?limit=20";
    if (cursor.is_string()) target += "&cursor=" + cursor.get<std::string>();
    auto reply = client.get(target);
    EXPECT_EQ(reply.status(), 200) << reply.response.body;
    // A failed page has no items or cursor to read. The expectation above has already failed the
    // test, so the posts gathered so far are returned.
    if (reply.status() != 200) break;
    for (const auto& item : reply.result()["items"]) posts.push_back(item["post"]);
    cursor = reply.json["metadata"]["pagination"]["nextCursor"];
  } while (cursor.is_string());
  return posts;
}

// Gives null when the post has no video, so callers tell the two cases apart with is_object() and
// is_null().
Json firstVideo(const Json& post) {
  for (const auto& media : post["content"]["media"])
    if (media["kind"] == "video") return media;
  return nullptr;
}

TEST(DemoVideos, EachClipIsAPortraitVp8WebmTheVideoListNames) {
  std::map<std::string, std::uintmax_t> listed;
  // A list that cannot be opened gives no entries, and the size check below then stops the test.
  std::ifstream list(builtDemoMediaFolder() + "/videos.txt");
  std::string key;
  std::uintmax_t size = 0;
  while (list >> key >> size) listed[key] = size;
  ASSERT_EQ(listed.size(), demoVideos().size());

  std::set<std::string> distinct;
  MemoryBlobStore blobs;
  // The return value is the number of clips stored, so it must match the whole list.
  EXPECT_EQ(seedDemoVideos(blobs), static_cast<int>(demoVideos().size()));
  for (const auto& video : demoVideos()) {
    SCOPED_TRACE(video.key);
    // Fatal on purpose: the lines below dereference this optional.
    ASSERT_TRUE(blobs.size(video.key));
    // A clip the list lacks reads as 0 through operator[], which differs from the size of any clip
    // with bytes in it.
    EXPECT_EQ(*blobs.size(video.key), listed[video.key]);
    const auto bytes = *blobs.read(video.key, 0, *blobs.size(video.key));
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x1A\x45\xDF\xA3", 4));  // EBML header
    // WebM writes its document type and codec ids as plain text, so searching the bytes finds them
    // without a parser.
    EXPECT_NE(bytes.find("webm"), std::string::npos);
    EXPECT_NE(bytes.find("V_VP8"), std::string::npos);
    EXPECT_NE(bytes.find("A_VORBIS"), std::string::npos) << "a clip carries its stretch of the song";
    EXPECT_GT(bytes.size(), 100'000u) << "too small to hold " << kDemoVideoSeconds << " s of pictures";
    EXPECT_LT(bytes.size(), 2'500'000u) << "a demo clip stays small";
    distinct.insert(bytes);
  }
  // The set holds whole contents, so two clips with the same bytes under different keys collapse
  // into one and the count falls short.
  EXPECT_EQ(distinct.size(), demoVideos().size());
}

// The clip's pictures as the decoder gives them back: grey, a fifth of the size in each direction
// (rows whose length is a multiple of four, so that no padding sits between them).
struct DecodedPictures {
  static constexpr int kWidth = kDemoVideoFormat.width / 5, kHeight = kDemoVideoFormat.height / 5;
  static_assert(kWidth % 4 == 0);
  std::string bytes;
  // The division rounds down: output that ends in the middle of a picture counts its whole
  // pictures only.
  int frames() const { return static_cast<int>(bytes.size() / (kWidth * kHeight)); }
  // Average brightness of one frame, from 0 to 255. The cast matters where char is signed, since a
  // bright pixel such as 200 would otherwise be added as -56.
  double meanLuma(int frame) const {
    double sum = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
      sum += static_cast<unsigned char>(bytes[frame * kWidth * kHeight + i]);
    return sum / (kWidth * kHeight);
  }
  // Mean absolute change per pixel between two frames. Taking the absolute value keeps opposite
  // changes from cancelling: one pixel going from 10 to 16 and another from 16 to 10 average 6,
  // not 0.
  double difference(int a, int b) const {
    double sum = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
      sum += std::abs(static_cast<unsigned char>(bytes[a * kWidth * kHeight + i]) -
                      static_cast<unsigned char>(bytes[b * kWidth * kHeight + i]));
    return sum / (kWidth * kHeight);
  }
};

DecodedPictures decode(const std::string& path) {
  // The process id keeps test processes that run at the same time from overwriting each other's
  // output.
  const auto raw =
      std::filesystem::temp_directory_path() / ("velko-decoded-" + std::to_string(::getpid()) + ".raw");
  // The pipeline takes the video out of the container, decodes it, and converts and scales it to
  // the size given in the caps. The file sink then writes bare pixels with no header, so a frame's
  // offset is simply its number times width times height.
  tools::runProgram(VELKO_GST_LAUNCH,
                    {"-q", "filesrc", "location=" + path, "!", "matroskademux", "!", "vp8dec", "!",
                     "videoconvert", "!", "videoscale", "!",
                     "video/x-raw,format=GRAY8,width=" + std::to_string(DecodedPictures::kWidth) +
                         ",height=" + std::to_string(DecodedPictures::kHeight),
                     "!", "filesink", "location=" + raw.string()});
  std::ifstream in(raw, std::ios::binary);
  DecodedPictures pictures{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  // Removed once its contents are in memory, because the next clip decodes to the same path.
  std::filesystem::remove(raw);
  return pictures;
}

TEST(DemoVideos, EachClipMovesFromItsFirstFrameToItsLastAndNoFrameIsDark) {
  // Serves as the distance between compared frames and, halved, as the step. At 30 frames a second
  // the pairs would be 0 and 30, 15 and 45, 30 and 60, so they overlap. The rate must be at least
  // 2, or the step would be zero.
  const int fps = kDemoVideoFormat.fps;
  for (const auto& video : demoVideos()) {
    SCOPED_TRACE(video.key);
    const auto pictures = decode(builtDemoMediaFolder() + "/" + video.key);
    // An exact count, fatal because the loops below would say little about a clip of the wrong
    // length.
    ASSERT_EQ(pictures.frames(), kDemoVideoSeconds * fps);
    for (int f = 0; f < pictures.frames(); ++f) EXPECT_GT(pictures.meanLuma(f), 35) << "frame " << f;
    // Two frames a second apart differ, anywhere in the clip.
    for (int f = 0; f + fps < pictures.frames(); f += fps / 2)
      EXPECT_GT(pictures.difference(f, f + fps), 3.0) << "frames " << f << " and " << f + fps;
  }
}

TEST(DemoVideos, AFolderWithoutThemIsAClearErrorNamingTheClip) {
  // The name is fixed, and create_directories accepts a folder left by an earlier run. The test
  // relies on nothing being put in it.
  const auto empty = std::filesystem::temp_directory_path() / "velko-no-demo-videos";
  std::filesystem::create_directories(empty);
  MemoryBlobStore blobs;
  // Caught by hand rather than with EXPECT_THROW because the message itself is checked.
  try {
    seedDemoVideos(blobs, empty.string());
    FAIL() << "seeding from an empty folder succeeded";
  } catch (const DemoMediaMissing& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(demoVideos().front().key), std::string::npos) << message;
    EXPECT_NE(message.find("make_demo_videos"), std::string::npos) << message;
  }
  // The failed seeding must not leave an entry for the clip it could not find.
  EXPECT_FALSE(blobs.size(demoVideos().front().key));
}

TEST(PostSeed, TheDemoFeedHoldsVideoPostsAndBothMomentCases) {
  PostFixture f;
  seedDemoVideos(f.service.blobs());
  seedAccounts(f.service.app());
  seedAppleCatalog(f.service.app());
  seedPosts(f.service.app());

  // One flag for each case the feed has to show. A single matching post anywhere in the feed is
  // enough to set one.
  bool videoAlone = false, videoWithSong = false, musicWithOwnVideo = false, musicWithMoment = false;
  std::set<std::string> served;
  for (const auto& post : wholeFeed(f.alice)) {
    const auto video = firstVideo(post);
    const auto& song = post["velko_track"];
    // The object check comes first because velko_track is null for a post without a song, and
    // indexing a const null value throws.
    const bool songHasMoment = song.is_object() && song["moment_url"].is_string();
    if (post["kind"] == "video") {
      ASSERT_TRUE(video.is_object()) << post.dump();
      if (song.is_object() && song["music_url"].is_string()) videoWithSong = true;
      if (song.is_null()) videoAlone = true;
    }
    if (post["kind"] == "pmo" && video.is_object() && songHasMoment) {
      musicWithOwnVideo = true;
      EXPECT_NE(mediaPath(video["url"]), mediaPath(song["moment_url"])) << "its own clip, not the song's";
    }
    if (post["kind"] == "pmo" && video.is_null() && songHasMoment) musicWithMoment = true;
    // Posts may share a clip; the set makes the loop below fetch each path once.
    if (video.is_object()) served.insert(mediaPath(video["url"]));
    if (songHasMoment) served.insert(mediaPath(song["moment_url"]));
  }
  EXPECT_TRUE(videoAlone);
  EXPECT_TRUE(videoWithSong);
  EXPECT_TRUE(musicWithOwnVideo);
  EXPECT_TRUE(musicWithMoment);

  // With no paths the loop below would pass without having fetched anything.
  ASSERT_FALSE(served.empty());
  for (const auto& path : served) {
    SCOPED_TRACE(path);
    auto reply = f.alice.get(path);
    EXPECT_EQ(reply.status(), 200);
    EXPECT_EQ(reply.response.header("Content-Type"), "video/webm");
  }
}

TEST(BenchPosts, ALongRunOfEveryMediaKindFollowsTheDemoPosts) {
  PostFixture f;
  seedAccounts(f.service.app());
  seedAppleCatalog(f.service.app());
  const int demo = seedPosts(f.service.app());
  const int bench = seedBenchPosts(f.service.app());
  EXPECT_GE(bench, 200);
  // The second call returns the same total rather than 0. The feed size checked below shows that
  // it stored no duplicates.
  EXPECT_EQ(seedBenchPosts(f.service.app()), bench);  // a second start adds nothing

  const auto posts = wholeFeed(f.alice);
  ASSERT_EQ(static_cast<int>(posts.size()), demo + bench);
  std::set<std::string> kinds;
  for (std::size_t at = 0; at < posts.size(); ++at) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    const bool isBench = posts[at]["id"].get<std::string>().rfind("pst_bench_", 0) == 0;
    // Position alone must separate the two groups: with 12 demo posts, positions 0 to 11 are demo
    // posts and 12 onwards are bench posts.
    EXPECT_EQ(isBench, static_cast<int>(at) >= demo) << posts[at]["id"];
    if (!isBench) continue;
    kinds.insert(posts[at]["kind"].get<std::string>());
    if (posts[at]["kind"] == "video") EXPECT_TRUE(firstVideo(posts[at]).is_object()) << posts[at]["id"];
  }
  // Comparing whole sets fails both when a kind is absent and when an unexpected one turns up.
  EXPECT_EQ(kinds, (std::set<std::string>{"image", "video", "pmo"}));
}

TEST(DevPosts, MakesAPictureByTheCallerOnlyInDevModeAndOnLoopback) {
  auto settings = TestService::defaultSettings();
  // Set before the service is built, which takes its settings in the constructor.
  settings.dev = true;
  TestService service(settings);
  seedMedia(service.blobs());
  seedCatalog(service.app());
  Client author(service);
  Client other(service);
  const auto authorId = author.signUp("author");
  other.signUp("other");

  // The blanks around the caption are there to be trimmed; the post is read back below with
  // "mine".
  auto made = author.post("/dev/posts", Json{{"caption", "  mine  "}});
  ASSERT_EQ(made.status(), 200) << made.response.body;
  const auto id = made.result()["post"]["id"].get<std::string>();
  auto detail = author.get(kPosts + id);
  ASSERT_EQ(detail.status(), 200) << detail.response.body;
  const auto& post = detail.result()["post"];
  EXPECT_EQ(post["owner_id"], authorId);
  EXPECT_EQ(post["kind"], "image");
  EXPECT_EQ(post["content"]["caption"], "mine");
  ASSERT_EQ(post["content"]["media"].size(), 1u);
  EXPECT_EQ(author.get(mediaPath(post["content"]["media"][0]["url"])).status(), 200);

  // The stranger's attempt comes first, while the post still exists, so the 403 is about
  // ownership. The author's own delete then works, and the post is gone.
  EXPECT_EQ(other.post(kPosts + id + "/delete").status(), 403);
  EXPECT_EQ(author.post(kPosts + id + "/delete").status(), 200);
  EXPECT_EQ(author.get(kPosts + id).status(), 404);

  EXPECT_EQ(author.post("/dev/posts", Json{{"caption", std::string(2001, 'a')}}).status(), 400);
  // Built by hand so that the peer address can be changed. The session is the author's, so the
  // address alone turns the answer into a 404.
  auto remote = author.build("POST", "/dev/posts", Json::object());
  remote.remoteAddress = "192.168.1.20";
  EXPECT_EQ(author.send(remote).status(), 404);

  TestService production;
  Client listener(production);
  listener.signUp("listener");
  // With dev mode off a signed-in caller gets 404, while the caller below without a session gets
  // 401: the sign-in check answers first.
  EXPECT_EQ(listener.post("/dev/posts", Json::object()).status(), 404);
  EXPECT_EQ(Client(production).post("/dev/posts", Json::object()).status(), 401);
}

TEST(DevSockets, AnsweredOnlyToLoopbackPeers) {
  auto settings = TestService::defaultSettings();
  settings.dev = true;
  TestService service(settings);
  Client listener(service);
  listener.signUp("counted");
  auto local = listener.get("/dev/sockets?username=counted");
  ASSERT_EQ(local.status(), 200) << local.response.body;
  // A known listener without a connection counts as 0, not as an error.
  EXPECT_EQ(local.result()["sockets"], 0);
  auto remote = listener.build("GET", "/dev/sockets?username=counted");
  remote.remoteAddress = "192.168.1.20";
  EXPECT_EQ(listener.send(remote).status(), 404);
}

}  // namespace
}  // namespace velko::test
