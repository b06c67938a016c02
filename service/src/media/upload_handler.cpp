// Presigned uploads: PUT /uploads/{key}?expires&max&ct&sig. The signature stands in for
// sign-in, so the cross-site rules of the API do not apply; every other check does.
#include "api/upload_tickets.hpp"
#include "auth/validation.hpp"
#include "media/content_types.hpp"
#include "media/media_handlers.hpp"
#include "media/upload_ticket.hpp"

namespace velko {

namespace {
// Keeps what stands before the first ';', trimmed and in lower case, so "Image/PNG; q=1" compares
// as "image/png". Without a ';' the whole header is kept.
std::string mediaType(const std::string& header) {
  return rules::lower(rules::trim(header.substr(0, header.find(';'))));
}

Response upload(const UploadArea& area, Call& call) {
  const auto& request = call.request;
  const auto& key = call.params.at("key");
  if (!isSafeObjectKey(key))
    return errorReply(400, codes::uploadRejected, "That upload address is not valid.");

  // Nothing in the ticket counts until verify() below accepts it; the expiry and the stored record
  // are looked at only after that.
  const auto claimed = readUploadTicket(key, request);
  if (!claimed) return errorReply(403, codes::uploadRejected, "That upload address is not signed.");
  const auto& grant = claimed->grant;
  if (!area.signer.verify(grant, claimed->signature))
    return errorReply(403, codes::uploadRejected, "That upload address is not signed.");
  // An expiry equal to the current time already counts as expired.
  if (grant.expiresAtMs <= area.clock())
    return errorReply(403, codes::uploadExpired, "That upload address has expired.");

  auto ticket = area.uploads.find(key);
  // The signed type and size must still agree with the stored record, so a signature alone does
  // not open a key that has no record.
  if (!ticket || ticket->contentType != grant.contentType || ticket->maxBytes != grant.maxBytes)
    return errorReply(403, codes::uploadRejected, "That upload address is not valid.");
  if (ticket->uploadedAt) return errorReply(409, codes::uploadUsed, "That upload address was already used.");

  if (mediaType(request.header("content-type")) != grant.contentType)
    return errorReply(415, codes::unsupportedMediaType, "Send the file as " + grant.contentType + ".");
  if (request.body.empty()) return errorReply(400, codes::uploadRejected, "The upload is empty.");
  // A body of exactly maxBytes passes.
  if (static_cast<std::int64_t>(request.body.size()) > grant.maxBytes)
    return errorReply(413, codes::payloadTooLarge, "The file is too large.");
  // The header is only the client's word; the bytes themselves must show the granted type too.
  if (sniffImageType(request.body) != grant.contentType)
    return errorReply(415, codes::unsupportedMediaType, "The file is not a " + grant.contentType + " image.");

  // The key is marked before the bytes are written, and a refusal here gets the same 409 as the
  // earlier uploadedAt check, which saw only the state at lookup.
  if (!area.uploads.markUploaded(key, area.clock(), static_cast<std::int64_t>(request.body.size())))
    return errorReply(409, codes::uploadUsed, "That upload address was already used.");
  if (!area.blobs.write(key, request.body)) {
    // The mark came first, so a failed write has to give it back, or a retry would be told the
    // address was used.
    area.uploads.releaseClaim(key);
    return errorReply(500, codes::internal, messages::internal);
  }
  return okReply(Json{{"objectKey", key}, {"size", request.body.size()}});
}
}  // namespace

void addUploadRoutes(Routes& routes, const UploadArea& area) {
  routes.add("PUT", "/uploads/{*key}", {Access::Public, false, withDeps(area, upload)});
}

}  // namespace velko
