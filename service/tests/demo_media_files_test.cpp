// The media the build generated for the demo: every file the seed copies is there, each track's
// audio is a real Ogg Vorbis stream of the length the catalogue states with its words spoken at
// their moments, the pictures carry no lettering, and the preview clips are thirty seconds of music.
#include "demo_media_files.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "demo_apple_catalogue.hpp"
#include "demo_lyric_sheets.hpp"
#include "demo_previews.hpp"
#include "media_seed.hpp"
#include "ogg_reader.hpp"
#include "render.hpp"
#include "vorbis_decoder.hpp"

namespace velko::test {
namespace {

// Binary mode keeps the bytes exactly as written, so sizes and contents can be compared. A file
// that cannot be opened reads as an empty string, which then fails the size check against a listed
// size above zero.
std::string readBuilt(const std::string& key) {
  std::ifstream in(builtDemoMediaFolder() + "/" + key, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool drawsLettering(const std::string& svg) {
  for (const char* element : {"<text", "<tspan", "font-family", "<foreignObject", "<image"})
    if (svg.find(element) != std::string::npos) return true;
  return false;
}

const Speaker kNoSpeech = [](const std::string& words, const std::string&, int) -> std::vector<float> {
  ADD_FAILURE() << "asked to speak \"" << words << "\"";
  return {};
};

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

TEST(DemoMediaFiles, EachTrackIsTwoToFourMinutesOfDistinctStereoVorbisWithACoverWithoutLettering) {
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
    EXPECT_GE(synth::durationMs(track.plan), 120000);
    EXPECT_LE(synth::durationMs(track.plan), 240000);
    audio.insert(bytes);
    const auto cover = readBuilt(trackArtworkKey(track));
    EXPECT_FALSE(drawsLettering(cover));
    EXPECT_EQ(cover.find(track.title), std::string::npos);
    covers.insert(cover);
  }
  EXPECT_EQ(audio.size(), demoTracks().size());
  EXPECT_EQ(covers.size(), demoTracks().size());
}

TEST(DemoMediaFiles, RenderingAPictureAgainGivesTheBytesTheBuildWrote) {
  // Audio is left out: its determinism is covered with a short song elsewhere.
  for (const auto& file : demoMediaFiles()) {
    if (file.kind == DemoMediaKind::TrackAudio || file.kind == DemoMediaKind::ApplePreview) continue;
    SCOPED_TRACE(file.key);
    EXPECT_EQ(renderDemoMediaFile(file, kNoSpeech), readBuilt(file.key));
  }
}

TEST(DemoMediaFiles, EveryAccountAndReleaseHasItsOwnPictureWithoutLettering) {
  std::set<std::string> pictures;
  for (const auto& person : demoPeople()) {
    SCOPED_TRACE(person.username);
    const auto svg = readBuilt(avatarKey(person.username));
    EXPECT_FALSE(drawsLettering(svg));
    pictures.insert(svg);
  }
  for (const auto& release : demoReleases()) {
    const auto svg = readBuilt(releaseArtworkKey(release));
    EXPECT_FALSE(drawsLettering(svg));
    pictures.insert(svg);
  }
  EXPECT_EQ(pictures.size(), demoPeople().size() + demoReleases().size());
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(DemoMediaFiles, EachApplePreviewIsThirtySecondsOfItsOwnStereoMusicAtCdRate) {
  const auto& songs = applePreviewSongs();
  ASSERT_GE(songs.size(), 60u);
  std::set<std::string> clips;
  for (const auto& sourceId : songs) {
    SCOPED_TRACE(sourceId);
    const auto bytes = readBuilt(apple::previewKey(sourceId));
    OggReader reader(bytes);
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(reader.channels(), 2);
    EXPECT_EQ(reader.rate(), 44100);
    EXPECT_EQ(reader.frames(), 30 * 44100);
    EXPECT_FALSE(reader.comment("TITLE").empty());
    // Music from the first second to the last: each second has sound, none is near silence.
    const auto left = reader.readLeft(reader.frames());
    ASSERT_EQ(left.size(), 30u * 44100);
    for (int second = 0; second < 29; ++second)
      EXPECT_GT(rms(left, second * 44100u, (second + 1) * 44100u), 0.02) << "second " << second;
    clips.insert(bytes);
  }
  EXPECT_EQ(clips.size(), songs.size());
}

TEST(DemoMediaFiles, PreviewsComeFromSongsOfTheirOwn) {
  std::set<double> tempos;
  std::set<int> keys;
  const auto& songs = apple::standInCatalogue().songs;
  for (const auto& song : songs) {
    const auto plan = previewPlan(song);
    EXPECT_GE(synth::secondsAtBar(plan, synth::totalBars(plan)), kPreviewSeconds) << song.sourceId;
    tempos.insert(plan.bpm);
    keys.insert(plan.tonicMidi);
  }
  EXPECT_GE(tempos.size(), 20u);
  EXPECT_GE(keys.size(), 6u);
}

// The share of a stretch of the built track that the music alone does not explain: the music is
// fitted to the stretch by least squares (the voice ducks it and the mix changes its level), and
// what is left is the voice, or only the encoder's noise where nobody speaks.
// Both are compared as the middle of the stereo picture, where the voice is and which the encoder
// keeps best.
double unexplained(const std::vector<float>& built, const std::vector<float>& music, std::size_t from,
                   std::size_t to) {
  double bm = 0, mm = 0, bb = 0;
  for (std::size_t i = from; i < to; ++i) {
    bm += built[i] * music[i];
    mm += music[i] * music[i];
    bb += built[i] * built[i];
  }
  const double gain = mm > 0 ? bm / mm : 0;
  double rest = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double d = built[i] - gain * music[i];
    rest += d * d;
  }
  return bb > 0 ? rest / bb : 0;
}

std::vector<float> middle(const synth::StereoBuffer& audio) {
  std::vector<float> mid(audio.frames());
  for (std::size_t i = 0; i < audio.frames(); ++i) mid[i] = 0.5f * (audio.left[i] + audio.right[i]);
  return mid;
}

TEST(DemoMediaFiles, TheWordsOfEachTrackWithLyricsAreSpokenAtTheirMoments) {
  const auto rate = static_cast<std::size_t>(synth::kSampleRate);
  for (const auto& sheet : demoLyricSheets()) {
    SCOPED_TRACE(sheet.trackId);
    const auto* track = findDemoTrack(sheet.trackId);
    ASSERT_TRUE(track);
    const auto built = middle(synth::decodeOggVorbis(readBuilt(trackAudioKey(*track))).audio);
    const auto music = middle(synth::renderSong(track->plan));
    ASSERT_EQ(built.size(), music.size());
    int spoken = 0;
    std::int64_t previous = -1;
    for (const auto& line : sheet.lines) {
      const auto start = static_cast<std::size_t>(line.ms) * rate / 1000;
      if (spokenWords(line).empty()) continue;
      SCOPED_TRACE(spokenWords(line));
      const double during = unexplained(built, music, start + rate / 10, start + rate * 8 / 10);
      EXPECT_GT(during, 0.2);
      // Nothing but the music just before a line, where no earlier line (or its echo) still sounds.
      if (previous < 0 || line.ms - previous > 7000) {
        const double before = unexplained(built, music, start - rate * 9 / 10, start - rate / 5);
        EXPECT_LT(before * 10, during);
      }
      previous = line.ms;
      ++spoken;
    }
    EXPECT_GE(spoken, 4);
  }
}

TEST(DemoMediaFiles, InstrumentalsAreNotSpokenOver) {
  int instrumentals = 0;
  for (const auto& track : demoTracks()) {
    if (demoLyricSheet(track.id)) continue;
    SCOPED_TRACE(track.id);
    EXPECT_TRUE(spokenLines(track, kNoSpeech).empty());
    ++instrumentals;
  }
  EXPECT_EQ(instrumentals, 4);
}

TEST(DemoMediaFiles, ALineTooLongForItsPlaceIsSpokenAgainFaster) {
  const auto& track = *findDemoTrack("trk_paper_moons");
  std::map<std::string, std::vector<int>> paces;
  // Six seconds of speech at the first pace, more than a line of this song has before the next.
  const Speaker slow = [&](const std::string& words, const std::string& voice, int pace) {
    EXPECT_EQ(voice, demoLyricSheet(track.id)->voice);
    paces[words].push_back(pace);
    return std::vector<float>(static_cast<std::size_t>(900.0 / pace * synth::kSampleRate), 0.1f);
  };
  const auto lines = spokenLines(track, slow);
  ASSERT_EQ(lines.size(), 4u);
  int faster = 0;
  for (const auto& [words, asked] : paces)
    if (asked.size() == 2 && asked[1] > asked[0]) ++faster;
  EXPECT_GE(faster, 3);  // all but perhaps the last line, which has the rest of the song
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GT(lines[i].start, lines[i - 1].start);
    EXPECT_LE(lines[i - 1].start + static_cast<double>(lines[i - 1].samples.size()) / synth::kSampleRate,
              lines[i].start);
  }
}

}  // namespace
}  // namespace velko::test
