#pragma once
// The kinds of message this service stores, and the content field that names a share's item.
#include <string>

namespace velko::messageKinds {

inline constexpr const char* text = "text";
inline constexpr const char* trackShare = "track_share";
inline constexpr const char* albumShare = "album_share";
inline constexpr const char* artistShare = "artist_share";
inline constexpr const char* profileShare = "profile_share";

// "trackId", "albumId", "artistId" or "userId" for the share kinds; null for every other kind.
inline const char* targetField(const std::string& kind) {
  if (kind == trackShare) return "trackId";
  if (kind == albumShare) return "albumId";
  if (kind == artistShare) return "artistId";
  if (kind == profileShare) return "userId";
  return nullptr;
}

}  // namespace velko::messageKinds
