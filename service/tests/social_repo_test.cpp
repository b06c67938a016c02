// The stored social graph: friends are mutual follows, and a block counts in both directions and
// ends follows and pending requests both ways.
#include "repo/social_repo.hpp"

#include <gtest/gtest.h>

#include "db/migrations.hpp"
#include "db/sqlite.hpp"
#include "repo/user_repo.hpp"

namespace velko {
namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own in-memory
// database and the same four users, without follows or blocks.
class SocialGraphStore : public ::testing::Test {
 protected:
  void SetUp() override {
    db::applyMigrations(db);
    for (const char* name : {"ana", "ben", "cai", "dee"}) {
      UserRecord user;
      user.id = std::string("usr_") + name;
      user.email = std::string(name) + "@x.test";
      user.username = name;
      user.passwordHash = "h";
      user.createdAt = 1;
      users.insert(user);
    }
  }
  // The repositories are built from db, so it has to be declared, and thus constructed, before
  // them.
  db::Database db{":memory:"};
  UserRepo users{db};
  SocialRepo social{db};
};

TEST_F(SocialGraphStore, FriendsAreMutualFollowsNewestFirst) {
  social.follow("usr_ana", "usr_ben", 10);
  social.follow("usr_ben", "usr_ana", 11);
  social.follow("usr_ana", "usr_cai", 20);  // one way only
  social.follow("usr_ana", "usr_dee", 30);
  // Dee followed back at 5, earlier than any other follow here, yet is expected first. The order
  // therefore can't rest on the friend's own follow time, where Ben's 11 would beat 5; Ana's
  // follows at 30 and 10 do give it.
  social.follow("usr_dee", "usr_ana", 5);
  EXPECT_EQ(social.friendIds("usr_ana"), (std::vector<std::string>{"usr_dee", "usr_ben"}));
  EXPECT_EQ(social.friendIds("usr_cai"), std::vector<std::string>{});
  EXPECT_EQ(social.friendIds("usr_ben"), std::vector<std::string>{"usr_ana"});
}

TEST_F(SocialGraphStore, ABlockCountsBothWaysAndEndsFollowsAndRequests) {
  social.follow("usr_ana", "usr_ben", 1);
  social.follow("usr_ben", "usr_ana", 2);
  social.request("usr_ana", "usr_ben", 3);
  EXPECT_FALSE(social.blockedEitherWay("usr_ana", "usr_ben"));

  // Ben blocks Ana, while the pending request runs from Ana to Ben, so the block has to clear what
  // the other side started as well.
  EXPECT_TRUE(social.block("usr_ben", "usr_ana", 4));
  EXPECT_TRUE(social.blockedEitherWay("usr_ana", "usr_ben"));
  EXPECT_TRUE(social.blockedEitherWay("usr_ben", "usr_ana"));
  EXPECT_FALSE(social.blockedEitherWay("usr_ana", "usr_cai"));
  EXPECT_FALSE(social.isFollowing("usr_ana", "usr_ben"));
  EXPECT_FALSE(social.isFollowing("usr_ben", "usr_ana"));
  EXPECT_FALSE(social.hasRequest("usr_ana", "usr_ben"));
  EXPECT_EQ(social.friendIds("usr_ana"), std::vector<std::string>{});

  // Takes the blocker first, in the same order as block.
  EXPECT_TRUE(social.unblock("usr_ben", "usr_ana"));
  EXPECT_FALSE(social.blockedEitherWay("usr_ana", "usr_ben"));
}

}  // namespace
}  // namespace velko
