#include "api/upload_tickets.hpp"

#include "api/app.hpp"
#include "auth/crypto.hpp"
#include "core/time_format.hpp"
#include "core/url.hpp"

namespace velko {

namespace {
// Records a one-upload JPEG ticket for the caller and returns its common fields.
Json issueJpegTicket(Call& call, const std::string& objectKey, const std::string& purpose,
                     std::int64_t maxBytes) {
  const auto& user = call.currentUser();
  auto& app = call.app;
  UploadGrant grant;
  grant.objectKey = objectKey;
  grant.expiresAtMs = app.now() + kUploadTicketLifetimeMs;
  grant.contentType = "image/jpeg";
  grant.maxBytes = maxBytes;

  app.uploads.insert(UploadRecord{grant.objectKey, user.id, purpose, grant.contentType, grant.maxBytes,
                                  grant.expiresAtMs, std::nullopt, std::nullopt});

  const auto origin = call.publicOrigin();
  const auto uploadUrl = origin + kUploadPathPrefix + grant.objectKey +
                         "?expires=" + std::to_string(grant.expiresAtMs) +
                         "&max=" + std::to_string(grant.maxBytes) +
                         "&ct=" + percentEncode(grant.contentType) + "&sig=" + app.uploadSigner().sign(grant);
  return Json{{"uploadUrl", uploadUrl},
              {"maxBytes", grant.maxBytes},
              {"contentType", grant.contentType},
              {"objectKey", grant.objectKey},
              {"expiresAt", isoUtc(grant.expiresAtMs)}};
}
}  // namespace

Json issueAvatarTicket(Call& call) {
  const auto key = "avatars/" + call.currentUser().id + "/" + crypto::randomHex(12) + ".jpg";
  auto ticket = issueJpegTicket(call, key, "avatar", kAvatarMaxBytes);
  ticket["avatarUrl"] = call.publicOrigin() + kMediaPathPrefix + key;
  return ticket;
}

Json issueCoverTicket(Call& call, const std::string& playlistId) {
  const auto key = "playlists/" + playlistId + "/" + crypto::randomHex(12) + ".jpg";
  auto ticket = issueJpegTicket(call, key, kCoverPurpose, kCoverMaxBytes);
  ticket["publicUrl"] = call.publicOrigin() + kMediaPathPrefix + key;
  return ticket;
}

std::optional<std::string> mediaKeyOf(const std::string& url) {
  const std::string prefix = kMediaPathPrefix;
  auto schemeEnd = url.find("://");
  auto from = schemeEnd == std::string::npos ? 0 : url.find('/', schemeEnd + 3);
  if (from == std::string::npos || url.compare(from, prefix.size(), prefix) != 0) return std::nullopt;
  auto key = url.substr(from + prefix.size());
  if (key.empty()) return std::nullopt;
  return key;
}

}  // namespace velko
