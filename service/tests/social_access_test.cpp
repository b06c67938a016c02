/*
 * Holds the rules for what one user may do with another's profile to a fixed table. Each row pairs
 * a Relation with the expected answers of canSeeProfile, canSeeContent, canFollow and canMessage,
 * and one loop asks all four about each row. The Relation is the only input, so no database or
 * service is set up.
 */
#include "api/social_access.hpp"

#include <gtest/gtest.h>

namespace velko::social {
namespace {

struct AccessCase {
  const char* name;
  Relation relation;
  bool profile;
  bool content;
  bool follow;
  bool message;
};

// Five bools in a row compile in any order, so keep the arguments in line with the column heading
// of the table.
Relation make(bool self, bool following, bool viewerBlocked, bool ownerBlocked, bool ownerPrivate) {
  return Relation{self, following, viewerBlocked, ownerBlocked, ownerPrivate};
}

TEST(SocialAccess, RulesForEveryRelation) {
  const AccessCase cases[] = {
      // name                                   self   follow vBlock oBlock private   prof   cont   fol    msg
      {"open stranger", make(false, false, false, false, false), true, true, true, true},
      {"private stranger", make(false, false, false, false, true), true, false, true, true},
      {"private, followed", make(false, true, false, false, true), true, true, true, true},
      {"viewer blocked owner", make(false, false, true, false, false), true, false, false, false},
      {"owner blocked viewer", make(false, false, false, true, false), false, false, false, false},
      {"owner blocked a follower", make(false, true, false, true, true), false, false, false, false},
      {"own open profile", make(true, false, false, false, false), true, true, false, false},
      {"own private profile", make(true, false, false, false, true), true, true, false, false},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, which would otherwise show only two differing bools.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(canSeeProfile(c.relation), c.profile);
    EXPECT_EQ(canSeeContent(c.relation), c.content);
    EXPECT_EQ(canFollow(c.relation), c.follow);
    EXPECT_EQ(canMessage(c.relation), c.message);
  }
}

}  // namespace
}  // namespace velko::social
