#pragma once
// JSON forms of the service's records.
#include <string>

#include "core/envelope.hpp"
#include "repo/user_repo.hpp"

namespace velko::records {

std::string avatarUrl(const UserRecord& user, const std::string& origin);
// {id, email, username, displayName, avatarUrl, profileType}
Json sessionUser(const UserRecord& user, const std::string& origin);
// {user, emailVerified}
Json sessionReply(const UserRecord& user, const std::string& origin);
// The own profile record (snake case fields).
Json ownProfile(const UserRecord& user, const std::string& origin);

}  // namespace velko::records
