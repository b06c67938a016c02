#pragma once
// The demo's media files: each track's audio (Ogg Vorbis, with the words of its lyrics spoken over
// the music where it has them) and cover, each release's cover, each account's portrait and the
// stand-in Apple Music catalogue's preview clips. Made at build time by make_demo_media into a
// folder, then copied into the media store by the seed under the same keys.
#include <functional>
#include <string>
#include <vector>

#include "demo_roster.hpp"
#include "voice.hpp"

namespace velko {

enum class DemoMediaKind { TrackAudio, TrackCover, ReleaseCover, Portrait, ApplePreview };

struct DemoMediaFile {
  std::string key;  // object key, also the path below the generated folder
  DemoMediaKind kind;
  std::size_t index;  // into demoTracks(), demoReleases(), the people list or applePreviewSongs()
};

inline constexpr float kDemoAudioQuality = 0.1f;  // Vorbis VBR quality: about 70 kbit/s for these songs

std::string trackAudioKey(const DemoTrack& track);
std::string trackArtworkKey(const DemoTrack& track);
std::string releaseArtworkKey(const DemoRelease& release);
std::string avatarKey(const std::string& username);

// Listeners and artists with accounts: everyone who gets a portrait.
struct DemoPerson {
  std::string username;
  std::string displayName;
};
std::vector<DemoPerson> demoPeople();

// The source ids of the stand-in Apple Music songs that have a preview clip, in catalogue order.
const std::vector<std::string>& applePreviewSongs();

// Speaks words in a voice (espeak-ng's voice names) at a pace in words per minute; gives mono
// samples at synth::kSampleRate.
using Speaker =
    std::function<std::vector<float>(const std::string& words, const std::string& voice, int wordsPerMinute)>;

const std::vector<DemoMediaFile>& demoMediaFiles();
// The file's bytes. Audio takes seconds (it is synthesised and encoded); artwork is immediate.
// The speaker is asked only for the audio of tracks with words.
std::string renderDemoMediaFile(const DemoMediaFile& file, const Speaker& speak);

// The spoken lines of a track with words, each to start at its lyric line's moment (empty for an
// instrumental). A line that would run into the next is asked for again at a faster pace.
std::vector<synth::SpokenLine> spokenLines(const DemoTrack& track, const Speaker& speak);

}  // namespace velko
