// The gapless demo album: an ordinary release of a demo artist whose tracks, played back to back,
// give one continuous piece, cut on loud samples.
#include "gapless_album.hpp"

#include <cmath>

#include "ogg_reader.hpp"
#include "seed.hpp"
#include "test_support.hpp"

namespace velko {
namespace {

using test::Client;
using test::OggReader;
using test::TestService;

// A decoded part's first or last samples (left channel).
struct Edges {
  std::vector<float> head;
  std::vector<float> tail;
  std::int64_t frames = 0;
};

Edges edgesOf(const std::string& bytes) {
  OggReader reader(bytes);
  EXPECT_TRUE(reader.opened());
  Edges edges;
  edges.frames = reader.frames();
  edges.head = reader.readLeft(4);
  reader.seekTo(edges.frames - 4);
  edges.tail = reader.readLeft(4);
  return edges;
}

TEST(GaplessAlbum, IsAReleaseOfADemoArtistWithItsTracksInOrder) {
  TestService service;
  seedDemo(service.app());
  Client client(service);
  auto reply = client.get("/api/music/velko/releases/rel_long_light");
  ASSERT_EQ(reply.status(), 200);
  const auto& result = reply.result();
  EXPECT_EQ(result["album"]["name"], "Long Light");
  std::vector<std::string> names;
  for (const auto& track : result["tracks"]) names.push_back(track["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"First Light", "Long Light", "Low Sun", "Last Light"}));
  auto artist = client.get("/api/music/velko/songs/trk_low_sun");
  ASSERT_EQ(artist.status(), 200);
  EXPECT_NE(artist.result().dump().find("Kepler Bay"), std::string::npos);
}

TEST(GaplessAlbum, PartsJoinIntoOnePieceCutWhereTheWaveIsLoud) {
  const auto files = renderGaplessAlbumFiles();
  const auto& tracks = gaplessAlbumTracks();
  ASSERT_EQ(files.size(), tracks.size() + 1);  // and the cover
  std::int64_t total = 0;
  std::vector<Edges> parts;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    SCOPED_TRACE(tracks[i].title);
    parts.push_back(edgesOf(files[i].bytes));
    total += parts.back().frames;
    // The cut moved at most a few milliseconds from the track's stated length.
    EXPECT_NEAR(parts.back().frames * 1000.0 / 44100, gaplessTrackDurationMs(tracks[i]), 12.0);
  }
  EXPECT_EQ(total, 80 * 44100);  // the whole piece, nothing lost or doubled at the cuts
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    SCOPED_TRACE(i);
    const float last = parts[i].tail.back();
    const float first = parts[i + 1].head.front();
    EXPECT_GT(std::fabs(last), 0.25f);
    EXPECT_GT(std::fabs(first), 0.25f);
    // Across the cut the wave goes on from where it was: same sign, near the same level (a sample
    // step of the chord near its peak plus the air and the coding noise).
    EXPECT_GT(last * first, 0.0f);
    EXPECT_LT(std::fabs(last - first), 0.1f);
  }
}

}  // namespace
}  // namespace velko
