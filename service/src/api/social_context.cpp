#include "api/social_context.hpp"

namespace velko {

social::Relation relationBetween(App& app, const UserRecord& viewer, const UserRecord& owner) {
  social::Relation relation;
  relation.self = viewer.id == owner.id;
  relation.ownerPrivate = owner.isPrivate;
  if (relation.self) return relation;
  relation.following = app.social.isFollowing(viewer.id, owner.id);
  relation.viewerBlocked = app.social.hasBlocked(viewer.id, owner.id);
  relation.ownerBlocked = app.social.hasBlocked(owner.id, viewer.id);
  return relation;
}

ProfileTarget visibleProfile(Call& call) {
  auto owner = call.app.users.byUsername(call.params.at("username"));
  if (!owner) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  ProfileTarget target{*owner, relationBetween(call.app, call.currentUser(), *owner)};
  if (!social::canSeeProfile(target.relation))
    throw ApiFailure(403, codes::forbidden, messages::profileUnavailable);
  return target;
}

ProfileTarget profileWithContent(Call& call) {
  auto target = visibleProfile(call);
  if (!social::canSeeContent(target.relation)) {
    const bool blocked = target.relation.viewerBlocked || target.relation.ownerBlocked;
    throw ApiFailure(403, codes::forbidden,
                     blocked ? messages::profileUnavailable : messages::privateProfile);
  }
  return target;
}

}  // namespace velko
