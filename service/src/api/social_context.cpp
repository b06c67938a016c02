/*
 * Looks up the profile named in the path, works out the caller's relation to it and throws when
 * the access rules say no; profileWithContent builds on visibleProfile, so its refusals come
 * first.
 */
#include "api/social_context.hpp"

namespace velko {

social::Relation relationBetween(SocialRepo& social, const UserRecord& viewer, const UserRecord& owner) {
  social::Relation relation;
  relation.self = viewer.id == owner.id;
  relation.ownerPrivate = owner.isPrivate;
  // For one's own profile the follow and block flags stay false and three lookups are saved.
  if (relation.self) return relation;
  relation.following = social.isFollowing(viewer.id, owner.id);
  relation.viewerBlocked = social.hasBlocked(viewer.id, owner.id);
  relation.ownerBlocked = social.hasBlocked(owner.id, viewer.id);
  return relation;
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
    // An owner's block was already refused by visibleProfile, so here it is the viewer's own block
    // that separates the two messages.
    const bool blocked = target.relation.viewerBlocked || target.relation.ownerBlocked;
    throw ApiFailure(403, codes::forbidden,
                     blocked ? messages::profileUnavailable : messages::privateAccount);
  }
  return target;
}

}  // namespace velko
