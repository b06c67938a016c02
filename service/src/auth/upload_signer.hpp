#pragma once
// Signatures of presigned upload URLs: an HMAC (libsodium crypto_auth) over the object key,
// expiry, content type and size limit.
#include <cstdint>
#include <string>

namespace velko {

struct UploadGrant {
  std::string objectKey;
  std::int64_t expiresAtMs = 0;
  std::string contentType;
  std::int64_t maxBytes = 0;
};

class UploadSigner {
 public:
  explicit UploadSigner(const std::string& secret);
  std::string sign(const UploadGrant& grant) const;  // hex
  bool verify(const UploadGrant& grant, const std::string& signatureHex) const;

 private:
  std::string key_;  // crypto_auth_KEYBYTES raw bytes
};

}  // namespace velko
