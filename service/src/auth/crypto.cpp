/*
 * Wraps libsodium for random text, hashes and comparison. The functions that draw randomness or
 * hash call ensureInitialised themselves, so callers need no set-up step, and raw bytes leave
 * through toHex as two lower-case characters each.
 */
#include "auth/crypto.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace velko::crypto {

void ensureInitialised() {
  // The static's initialiser succeeds once, even when threads race to it; after a throw the next
  // call tries again. sodium_init returns 1 when it was already done, so only a negative result is
  // a failure.
  static const bool ready = [] {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    return true;
  }();
  (void)ready;
}

namespace {
std::string toHex(const unsigned char* data, std::size_t size) {
  // sodium_bin2hex also writes a terminating NUL, hence the extra byte that is cut off again
  // below.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.resize(size * 2);
  return out;
}
}  // namespace

std::string randomHex(std::size_t bytes) {
  ensureInitialised();
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return toHex(buffer.data(), buffer.size());
}

std::string sixDigitCode() {
  ensureInitialised();
  std::string code = std::to_string(randombytes_uniform(1000000));
  // Pads on the left: a draw of 42 becomes "000042".
  return std::string(6 - code.size(), '0') + code;
}

std::string hashHex(const std::string& text, const std::string& key) {
  ensureInitialised();
  unsigned char digest[32];
  // generichash keys are at most 64 bytes: longer keys are hashed down first.
  std::string effectiveKey = key;
  if (effectiveKey.size() > crypto_generichash_KEYBYTES_MAX) {
    unsigned char reduced[32];
    crypto_generichash(reduced, sizeof reduced, reinterpret_cast<const unsigned char*>(key.data()),
                       key.size(), nullptr, 0);
    effectiveKey.assign(reinterpret_cast<char*>(reduced), sizeof reduced);
  }
  // A null key of length 0 selects the unkeyed hash.
  crypto_generichash(
      digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
      effectiveKey.empty() ? nullptr : reinterpret_cast<const unsigned char*>(effectiveKey.data()),
      effectiveKey.size());
  return toHex(digest, sizeof digest);
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace velko::crypto
