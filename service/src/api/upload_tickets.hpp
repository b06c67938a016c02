#pragma once
// Upload tickets: a presigned URL that accepts one PUT of an image.
#include <cstdint>
#include <optional>
#include <string>

#include "auth/upload_signer.hpp"
#include "core/envelope.hpp"
#include "core/time_format.hpp"
#include "repo/upload_repo.hpp"

namespace velko {

inline constexpr std::int64_t kAvatarMaxBytes = 2 * 1024 * 1024;
inline constexpr std::int64_t kCoverMaxBytes = 4 * 1024 * 1024;
inline constexpr const char* kCoverPurpose = "playlist_cover";
inline constexpr std::int64_t kUploadTicketLifetimeMs = 15 * 60 * 1000;
inline constexpr const char* kUploadPathPrefix = "/uploads/";
inline constexpr const char* kMediaPathPrefix = "/media/";

class UploadTickets {
 public:
  UploadTickets(UploadRepo& uploads, const UploadSigner& signer, Clock clock)
      : uploads_(uploads), signer_(signer), clock_(std::move(clock)) {}

  // {uploadUrl, maxBytes, contentType, objectKey, avatarUrl} for the user's next avatar.
  Json avatar(const std::string& userId, const std::string& origin) const;
  // {uploadUrl, maxBytes, contentType, objectKey, publicUrl} for a cover of the user's playlist.
  Json cover(const std::string& userId, const std::string& playlistId, const std::string& origin) const;

 private:
  Json issueJpeg(const std::string& userId, const std::string& objectKey, const std::string& purpose,
                 std::int64_t maxBytes, const std::string& origin) const;

  UploadRepo& uploads_;
  const UploadSigner& signer_;
  Clock clock_;
};

// The object key that a /media/ URL names, or none.
std::optional<std::string> mediaKeyOf(const std::string& url);

}  // namespace velko
