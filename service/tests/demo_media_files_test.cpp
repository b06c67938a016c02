// The media the build generated for the demo: every file the seed copies is there, and each
// track's audio is a real Ogg Vorbis stream of the length the catalogue states.
#include "demo_media_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "media_seed.hpp"
#include "ogg_reader.hpp"

namespace velko::test {
namespace {

// Binary mode keeps the bytes exactly as written, so sizes and contents can be compared. A file
// that cannot be opened reads as an empty string, which then fails the size check against a listed
// size above zero.
std::string readBuilt(const std::string& key) {
  std::ifstream in(builtDemoMediaFolder() + "/" + key, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DemoMediaFiles, TheManifestListsEveryFileWithItsSize) {
  std::map<std::string, std::size_t> listed;
  std::ifstream manifest(builtDemoMediaFolder() + "/manifest.txt");
  std::string key;
  std::size_t size = 0;
  while (manifest >> key >> size) listed[key] = size;
  // With equal counts and each key found below, the manifest has no room for an extra entry as
  // long as the keys are distinct.
  ASSERT_EQ(listed.size(), demoMediaFiles().size());
  for (const auto& file : demoMediaFiles()) {
    SCOPED_TRACE(file.key);
    ASSERT_TRUE(listed.count(file.key));
    EXPECT_EQ(readBuilt(file.key).size(), listed[file.key]);
    EXPECT_GT(listed[file.key], 0u);
  }
}

TEST(DemoMediaFiles, EachTrackIsTwoToFourMinutesOfDistinctStereoVorbis) {
  std::set<std::string> audio;
  std::set<std::string> covers;
  for (const auto& track : demoTracks()) {
    SCOPED_TRACE(track.id);
    const auto bytes = readBuilt(trackAudioKey(track));
    OggReader reader(bytes);
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(reader.channels(), 2);
    EXPECT_EQ(reader.rate(), synth::kSampleRate);
    EXPECT_EQ(reader.frames(), synth::totalFrames(track.plan));
    EXPECT_EQ(reader.comment("TITLE"), track.title);
    // The bounds are in milliseconds and inclusive: 120000 is two minutes and 240000 is four.
    EXPECT_GE(synth::durationMs(track.plan), 120000);
    EXPECT_LE(synth::durationMs(track.plan), 240000);
    // Whole files go into the set, where identical ones collapse into one entry, so the final
    // count matches the number of tracks only if no two are the same.
    audio.insert(bytes);
    const auto cover = readBuilt(trackArtworkKey(track));
    // The cover is searched as text, so the title has to stand in it letter for letter.
    EXPECT_NE(cover.find(track.title), std::string::npos);
    covers.insert(cover);
  }
  EXPECT_EQ(audio.size(), demoTracks().size());
  EXPECT_EQ(covers.size(), demoTracks().size());
}

TEST(DemoMediaFiles, RenderingAFileAgainGivesTheBytesTheBuildWrote) {
  // Artwork of each kind; the audio's determinism is covered with a short song elsewhere.
  for (const auto& file : demoMediaFiles()) {
    if (file.kind == DemoMediaKind::TrackAudio) continue;
    SCOPED_TRACE(file.key);
    // Comparing a fresh rendering with the file on disk fails as soon as a renderer depends on the
    // time, on chance or on its earlier calls.
    EXPECT_EQ(renderDemoMediaFile(file), readBuilt(file.key));
  }
}

TEST(DemoMediaFiles, EveryAccountAndReleaseHasItsOwnPicture) {
  std::set<std::string> pictures;
  for (const auto& person : demoPeople()) {
    SCOPED_TRACE(person.username);
    const auto svg = readBuilt(avatarKey(person.username));
    EXPECT_NE(svg.find("</text></svg>"), std::string::npos);
    pictures.insert(svg);
  }
  for (const auto& release : demoReleases()) pictures.insert(readBuilt(releaseArtworkKey(release)));
  // Avatars and release covers share one set, so an avatar that equals a release cover fails this
  // too.
  EXPECT_EQ(pictures.size(), demoPeople().size() + demoReleases().size());
}

}  // namespace
}  // namespace velko::test
