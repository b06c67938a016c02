#pragma once
// Upload tickets: a presigned URL that accepts one PUT of an image.
#include <cstdint>
#include <string>

#include "core/envelope.hpp"

namespace velko {

struct Call;

inline constexpr std::int64_t kAvatarMaxBytes = 2 * 1024 * 1024;
inline constexpr std::int64_t kUploadTicketLifetimeMs = 15 * 60 * 1000;
inline constexpr const char* kUploadPathPrefix = "/uploads/";
inline constexpr const char* kMediaPathPrefix = "/media/";

// {uploadUrl, maxBytes, contentType, objectKey, avatarUrl} for the caller's next avatar.
Json issueAvatarTicket(Call& call);

}  // namespace velko
