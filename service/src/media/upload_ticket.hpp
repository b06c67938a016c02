#pragma once
// Reading the signed fields of a presigned upload address: /uploads/{key}?expires&max&ct&sig.
#include <optional>
#include <string>

#include "auth/upload_signer.hpp"
#include "core/http_types.hpp"

namespace velko {

struct UploadTicket {
  UploadGrant grant;
  std::string signature;
};

// The grant the address claims for `objectKey`, with its signature; none when a field is missing
// or a number is not a whole number of at most 18 digits. The signature is not checked here.
std::optional<UploadTicket> readUploadTicket(const std::string& objectKey, const Request& request);

}  // namespace velko
