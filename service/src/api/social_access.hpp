#pragma once
// Who may see and do what between two listeners. Pure rules over a relation that the handlers
// read from the social graph, so that every endpoint asks the same questions.
namespace velko::social {

struct Relation {
  bool self = false;           // the viewer is the owner
  bool following = false;      // the viewer follows the owner
  bool viewerBlocked = false;  // the viewer has blocked the owner
  bool ownerBlocked = false;   // the owner has blocked the viewer
  bool ownerPrivate = false;   // the owner's account is private
};

// The profile page itself: hidden from a listener the owner has blocked. The viewer who blocked
// the owner still sees it, to be able to unblock.
bool canSeeProfile(const Relation& relation);
// Posts, reposts, music and connection lists: private accounts show them to followers only,
// and a block in either direction hides them.
bool canSeeContent(const Relation& relation);
// Following or asking to follow: never oneself, never across a block.
bool canFollow(const Relation& relation);
// A direct conversation: never across a block.
bool canMessage(const Relation& relation);

}  // namespace velko::social
