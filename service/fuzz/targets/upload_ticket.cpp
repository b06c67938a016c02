// The presigned upload address: the route's object key and the signed fields of the query.
// Input: the request target, such as /uploads/avatars/u/x.jpg?expires=..&max=..&ct=..&sig=..
// A ticket read from it carries the key the route matched and numbers that are not negative;
// checking its signature never fails on the input, and a signature made for it verifies.
#include "media/upload_ticket.hpp"

#include <cstdint>
#include <string>

#include "auth/upload_signer.hpp"
#include "core/http_types.hpp"
#include "core/router.hpp"
#include "fuzz_check.hpp"
#include "media/blob_store.hpp"

namespace {
using velko::fuzz::require;

// The key the committed corpus was signed with.
constexpr const char* kSecret = "fuzz-upload-secret-0123456789";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velko::UploadSigner signer(kSecret);
  static const velko::PathPattern route("/uploads/{*key}");

  const std::string target(reinterpret_cast<const char*>(data), size);
  const auto request = velko::Request::fromTarget("PUT", target);
  velko::PathParams params;
  if (!route.match(velko::splitPathSegments(request.path), params)) return 0;
  const auto& key = params.at("key");
  require(!key.empty(), "the route never matches an empty key");
  if (!velko::isSafeObjectKey(key)) return 0;

  const auto ticket = velko::readUploadTicket(key, request);
  if (!ticket) return 0;
  require(ticket->grant.objectKey == key, "the ticket names the key the route matched");
  require(ticket->grant.expiresAtMs >= 0 && ticket->grant.maxBytes >= 0,
          "the ticket's numbers are not negative");
  const bool signedByUs = signer.verify(ticket->grant, ticket->signature);
  require(signer.verify(ticket->grant, signer.sign(ticket->grant)),
          "a signature made for the grant verifies");
  if (signedByUs)
    require(velko::toLower(ticket->signature) == signer.sign(ticket->grant),
            "only the grant's own signature verifies (hex in either case)");
  return 0;
}
