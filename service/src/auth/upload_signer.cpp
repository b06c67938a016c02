/*
 * Signs upload grants and checks the signatures sent back. Both directions build the same text
 * with canonical and use the key derived in the constructor, so a change to the secret, the field
 * order or the separator invalidates signatures already handed out. verify only shows that the
 * grant was signed; comparing expiresAtMs with the clock is left to the caller.
 */
#include "auth/upload_signer.hpp"

#include <sodium.h>

#include "auth/crypto.hpp"

namespace velko {

namespace {
std::string canonical(const UploadGrant& grant) {
  // Fields joined by a byte that none of them may contain.
  return grant.objectKey + '\n' + std::to_string(grant.expiresAtMs) + '\n' + grant.contentType + '\n' +
         std::to_string(grant.maxBytes);
}
}  // namespace

UploadSigner::UploadSigner(const std::string& secret) {
  crypto::ensureInitialised();
  static_assert(crypto_auth_KEYBYTES == 32);
  unsigned char key[crypto_auth_KEYBYTES];
  // Hashing brings a secret of any length to exactly the 32 bytes crypto_auth reads.
  crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  key_.assign(reinterpret_cast<char*>(key), sizeof key);
}

std::string UploadSigner::sign(const UploadGrant& grant) const {
  const auto message = canonical(grant);
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
              reinterpret_cast<const unsigned char*>(key_.data()));
  char hex[crypto_auth_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

bool UploadSigner::verify(const UploadGrant& grant, const std::string& signatureHex) const {
  unsigned char mac[crypto_auth_BYTES];
  std::size_t length = 0;
  if (signatureHex.size() != crypto_auth_BYTES * 2) return false;
  // A character that is not hex stops the decoding, so mac is used only when it was filled
  // completely.
  if (sodium_hex2bin(mac, sizeof mac, signatureHex.data(), signatureHex.size(), nullptr, &length, nullptr) !=
          0 ||
      length != sizeof mac)
    return false;
  const auto message = canonical(grant);
  // Recomputes the MAC and compares in constant time.
  return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                            reinterpret_cast<const unsigned char*>(key_.data())) == 0;
}

}  // namespace velko
