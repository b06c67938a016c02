/*
 * Turns the follow and block graph into a relation between caller and owner, and throws ApiFailure
 * when the access rules refuse. Checks for a possibly signed-out viewer go through canSeeContentOf
 * and relationFor. Requests naming a profile go through visibleProfile, which profileWithContent
 * calls first, so an unknown name is reported before content rules apply.
 */
#include "api/social_context.hpp"

namespace velko {

social::Relation relationBetween(SocialRepo& social, const UserRecord& viewer, const UserRecord& owner) {
  social::Relation relation;
  relation.self = viewer.id == owner.id;
  relation.ownerPrivate = owner.isPrivate;
  // Returns before the three graph queries, so for one's own profile the follow and block fields
  // keep their defaults.
  if (relation.self) return relation;
  relation.following = social.isFollowing(viewer.id, owner.id);
  relation.viewerBlocked = social.hasBlocked(viewer.id, owner.id);
  relation.ownerBlocked = social.hasBlocked(owner.id, viewer.id);
  return relation;
}

social::Relation relationFor(SocialRepo& social, const std::optional<UserRecord>& viewer,
                             const UserRecord& owner) {
  if (viewer) return relationBetween(social, *viewer, owner);
  social::Relation relation;
  relation.ownerPrivate = owner.isPrivate;
  return relation;
}

bool canSeeContentOf(const ProfileLookup& lookup, const std::optional<UserRecord>& viewer,
                     const std::string& ownerId) {
  if (viewer && viewer->id == ownerId) return true;
  const auto owner = lookup.users.byId(ownerId);
  return !owner || social::canSeeContent(relationFor(lookup.social, viewer, *owner));
}

ProfileTarget visibleProfile(const ProfileLookup& lookup, Call& call) {
  auto owner = lookup.users.byUsername(call.params.at("username"));
  if (!owner) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  ProfileTarget target{*owner, relationBetween(lookup.social, call.currentUser(), *owner)};
  if (!social::canSeeProfile(target.relation))
    throw ApiFailure(403, codes::forbidden, messages::profileUnavailable);
  return target;
}

ProfileTarget profileWithContent(const ProfileLookup& lookup, Call& call) {
  auto target = visibleProfile(lookup, call);
  if (!social::canSeeContent(target.relation)) {
    // A block in either direction repeats visibleProfile's message, so the reply doesn't mention
    // private content; an unblocked caller is told the account is private.
    const bool blocked = target.relation.viewerBlocked || target.relation.ownerBlocked;
    throw ApiFailure(403, codes::forbidden,
                     blocked ? messages::profileUnavailable : messages::privateAccount);
  }
  return target;
}

}  // namespace velko
