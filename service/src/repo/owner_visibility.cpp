/*
 * Builds SQL conditions on whose content a viewer may see; the arguments become SQL text, so pass
 * column names and placeholders, not values.
 */
#include "repo/owner_visibility.hpp"

namespace velko::visibility {

// A block in either direction hides the owner.
std::string notBlocked(const std::string& ownerColumn, const std::string& viewerParam) {
  return "NOT EXISTS (SELECT 1 FROM blocks b WHERE (b.blocker_id = " + ownerColumn +
         " AND b.blocked_id = " + viewerParam + ") OR (b.blocker_id = " + viewerParam +
         " AND b.blocked_id = " + ownerColumn + "))";
}

// Owners pass at once; a NULL viewer matches no block or follow, leaving non-private owners.
std::string contentOf(const std::string& ownerColumn, const std::string& viewerParam) {
  return "(" + ownerColumn + " = " + viewerParam + " OR (" + notBlocked(ownerColumn, viewerParam) +
         " AND (NOT EXISTS (SELECT 1 FROM users pu WHERE pu.id = " + ownerColumn +
         " AND pu.is_private = 1) OR EXISTS (SELECT 1 FROM follows f WHERE f.follower_id = " + viewerParam +
         " AND f.followee_id = " + ownerColumn + "))))";
}

}  // namespace velko::visibility
