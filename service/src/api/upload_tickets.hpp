#pragma once
// Upload tickets: a presigned URL that accepts one PUT of an image.
#include <cstdint>
#include <optional>
#include <string>

#include "core/envelope.hpp"

namespace velko {

struct Call;

inline constexpr std::int64_t kAvatarMaxBytes = 2 * 1024 * 1024;
inline constexpr std::int64_t kCoverMaxBytes = 4 * 1024 * 1024;
inline constexpr const char* kCoverPurpose = "playlist_cover";
inline constexpr std::int64_t kUploadTicketLifetimeMs = 15 * 60 * 1000;
inline constexpr const char* kUploadPathPrefix = "/uploads/";
inline constexpr const char* kMediaPathPrefix = "/media/";

// {uploadUrl, maxBytes, contentType, objectKey, avatarUrl} for the caller's next avatar.
Json issueAvatarTicket(Call& call);
// {uploadUrl, maxBytes, contentType, objectKey, publicUrl} for a cover of the caller's playlist.
Json issueCoverTicket(Call& call, const std::string& playlistId);
// The object key that a /media/ URL names, or none.
std::optional<std::string> mediaKeyOf(const std::string& url);

}  // namespace velko
