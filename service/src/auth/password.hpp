#pragma once
#include <string>

#include "core/settings.hpp"

namespace velko::password {

// argon2id hash in the self-describing text form of libsodium.
std::string hash(const std::string& plain, PasswordCost cost);
bool verify(const std::string& stored, const std::string& plain);

}  // namespace velko::password
