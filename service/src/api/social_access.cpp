/*
 * Turns a filled-in Relation into yes or no answers, with no lookups and no state of its own.
 */
#include "api/social_access.hpp"

namespace velko::social {

namespace {
bool blockedEitherWay(const Relation& relation) { return relation.viewerBlocked || relation.ownerBlocked; }
}  // namespace

bool canSeeProfile(const Relation& relation) { return relation.self || !relation.ownerBlocked; }

bool canSeeContent(const Relation& relation) {
  // Comes first because following is false for oneself, which would otherwise hide a private
  // account from its owner.
  if (relation.self) return true;
  if (blockedEitherWay(relation)) return false;
  return !relation.ownerPrivate || relation.following;
}

bool canFollow(const Relation& relation) { return !relation.self && !blockedEitherWay(relation); }

bool canMessage(const Relation& relation) { return !relation.self && !blockedEitherWay(relation); }

}  // namespace velko::social
