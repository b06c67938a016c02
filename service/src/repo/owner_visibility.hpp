#pragma once
// The access rules of social::canSeeContent and the block rule, written as SQL conditions for the
// queries that list what listeners own (posts, playlists, tracks) or listeners themselves. Each
// names the owner's id column and the parameter that binds the viewer's id (null when signed out);
// both are written in code, never taken from input. The visibility tests of posts and playlists
// hold the lists side by side with the rule in C++.
#include <string>

namespace velko::visibility {

// No block between the viewer and the owner, in either direction.
std::string notBlocked(const std::string& ownerColumn, const std::string& viewerParam);

// What the owner made is visible to the viewer: the owner always; nobody across a block in either
// direction; a private account's followers; everybody for a public account.
std::string contentOf(const std::string& ownerColumn, const std::string& viewerParam);

}  // namespace velko::visibility
