#pragma once
// The demo's media files: each track's audio (Ogg Vorbis) and cover, each release's cover and
// each account's portrait. Made at build time by make_demo_media into a folder, then copied into
// the media store by the seed under the same keys.
#include <string>
#include <vector>

#include "demo_roster.hpp"

namespace velko {

enum class DemoMediaKind { TrackAudio, TrackCover, ReleaseCover, Portrait };

struct DemoMediaFile {
  std::string key;  // object key, also the path below the generated folder
  DemoMediaKind kind;
  std::size_t index;  // into demoTracks(), demoReleases(), or the people list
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

const std::vector<DemoMediaFile>& demoMediaFiles();
// The file's bytes. Audio takes seconds (it is synthesised and encoded); artwork is immediate.
std::string renderDemoMediaFile(const DemoMediaFile& file);

}  // namespace velko
