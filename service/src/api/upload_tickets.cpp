#include "api/upload_tickets.hpp"

#include "api/app.hpp"
#include "auth/crypto.hpp"
#include "core/time_format.hpp"
#include "core/url.hpp"

namespace velko {

Json issueAvatarTicket(Call& call) {
  const auto& user = call.currentUser();
  auto& app = call.app;
  UploadGrant grant;
  grant.objectKey = "avatars/" + user.id + "/" + crypto::randomHex(12) + ".jpg";
  grant.expiresAtMs = app.now() + kUploadTicketLifetimeMs;
  grant.contentType = "image/jpeg";
  grant.maxBytes = kAvatarMaxBytes;

  app.uploads.insert(UploadRecord{grant.objectKey, user.id, "avatar", grant.contentType, grant.maxBytes,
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
              {"avatarUrl", origin + kMediaPathPrefix + grant.objectKey},
              {"expiresAt", isoUtc(grant.expiresAtMs)}};
}

}  // namespace velko
