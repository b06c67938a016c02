/*
 * Hashes and checks passwords with argon2id. The salt and cost travel inside the stored text, so
 * verify takes no cost and hashes made at either setting stay checkable.
 */
#include "auth/password.hpp"

#include <sodium.h>

#include <stdexcept>

#include "auth/crypto.hpp"

namespace velko::password {

std::string hash(const std::string& plain, PasswordCost cost) {
  crypto::ensureInitialised();
  char out[crypto_pwhash_STRBYTES];
  const bool minimum = cost == PasswordCost::Minimum;
  const auto ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const auto mem = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  // Throwing here keeps an unfilled buffer from being returned as a hash.
  if (crypto_pwhash_str_alg(out, plain.data(), plain.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return out;
}

bool verify(const std::string& stored, const std::string& plain) {
  crypto::ensureInitialised();
  // An empty stored hash matches no password, not even an empty one.
  if (stored.empty()) return false;
  return crypto_pwhash_str_verify(stored.c_str(), plain.data(), plain.size()) == 0;
}

}  // namespace velko::password
