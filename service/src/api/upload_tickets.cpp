/*
 * Hands out signed URLs for uploading JPEG images. The avatar and cover methods each choose an
 * object key and size limit, then issueJpeg records the upload, signs the grant and builds the
 * reply, to which they add the address the image will have. In the other direction, mediaKeyOf
 * gets the object key back out of such an address.
 */
#include "api/upload_tickets.hpp"

#include "auth/crypto.hpp"
#include "core/url.hpp"

namespace velko {

Json UploadTickets::issueJpeg(const std::string& userId, const std::string& objectKey,
                              const std::string& purpose, std::int64_t maxBytes,
                              const std::string& origin) const {
  UploadGrant grant;
  grant.objectKey = objectKey;
  grant.expiresAtMs = clock_() + kUploadTicketLifetimeMs;
  grant.contentType = "image/jpeg";
  grant.maxBytes = maxBytes;

  uploads_.insert(UploadRecord{grant.objectKey, userId, purpose, grant.contentType, grant.maxBytes,
                               grant.expiresAtMs, std::nullopt, std::nullopt});

  // Key, expiry, size and type all come from the grant being signed, as does the stored record;
  // changing one of them separately would put the URL at odds with its signature.
  const auto uploadUrl = origin + kUploadPathPrefix + grant.objectKey +
                         "?expires=" + std::to_string(grant.expiresAtMs) +
                         "&max=" + std::to_string(grant.maxBytes) +
                         "&ct=" + percentEncode(grant.contentType) + "&sig=" + signer_.sign(grant);
  return Json{{"uploadUrl", uploadUrl},
              {"maxBytes", grant.maxBytes},
              {"contentType", grant.contentType},
              {"objectKey", grant.objectKey},
              {"expiresAt", isoUtc(grant.expiresAtMs)}};
}

Json UploadTickets::avatar(const std::string& userId, const std::string& origin) const {
  // The random part gives each ticket its own key, so a new avatar does not overwrite the old
  // file.
  const auto key = "avatars/" + userId + "/" + crypto::randomHex(12) + ".jpg";
  auto ticket = issueJpeg(userId, key, "avatar", kAvatarMaxBytes, origin);
  ticket["avatarUrl"] = origin + kMediaPathPrefix + key;
  return ticket;
}

Json UploadTickets::cover(const std::string& userId, const std::string& playlistId,
                          const std::string& origin) const {
  const auto key = "playlists/" + playlistId + "/" + crypto::randomHex(12) + ".jpg";
  auto ticket = issueJpeg(userId, key, kCoverPurpose, kCoverMaxBytes, origin);
  ticket["publicUrl"] = origin + kMediaPathPrefix + key;
  return ticket;
}

std::optional<std::string> mediaKeyOf(const std::string& url) {
  const std::string prefix = kMediaPathPrefix;
  auto schemeEnd = url.find("://");
  // Starts the search after "://", so that its slashes are not taken for the path. A bare path
  // starts at 0: "/media/a.jpg" gives "a.jpg".
  auto from = schemeEnd == std::string::npos ? 0 : url.find('/', schemeEnd + 3);
  if (from == std::string::npos || url.compare(from, prefix.size(), prefix) != 0) return std::nullopt;
  auto key = url.substr(from + prefix.size());
  if (key.empty()) return std::nullopt;
  return key;
}

}  // namespace velko
