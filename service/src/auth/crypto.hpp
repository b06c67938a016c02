#pragma once
// Randomness and hashing through libsodium.
#include <string>

namespace velko::crypto {

void ensureInitialised();
// Hex text of `bytes` random bytes from the system CSPRNG.
std::string randomHex(std::size_t bytes);
// Six decimal digits, uniformly drawn from the CSPRNG.
std::string sixDigitCode();
// Hex digest (32 bytes) of text; with a key when one is given.
std::string hashHex(const std::string& text, const std::string& key = {});
bool constantTimeEquals(const std::string& a, const std::string& b);

}  // namespace velko::crypto
