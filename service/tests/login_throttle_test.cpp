// Failed log-ins slow down the address that fails, per account and over all accounts, with
// delays that grow; the owner signing in from elsewhere is never held up by a stranger.
#include "test_support.hpp"

namespace velko::test {
namespace {

constexpr const char* kStranger = "203.0.113.9";
constexpr const char* kOwnersAddress = "198.51.100.7";
const int kFreePerAccount = Settings{}.logins.freeFailures;
const int kFreePerAddress = Settings{}.logins.freeAddressFailures;

TEST(LoginThrottle, AStrangerFailingManyTimesDoesNotLockTheOwnerOut) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  owner.setAddress(kOwnersAddress);
  Client stranger(service);
  stranger.setAddress(kStranger);
  for (int i = 0; i < kFreePerAccount + 5; ++i) {
    const auto status = stranger.logIn(emailOf("alice"), "Wrong1234").status();
    EXPECT_EQ(status, i < kFreePerAccount ? 401 : 429) << "attempt " << i + 1;
  }
  const auto reply = owner.logIn(emailOf("alice"));
  EXPECT_EQ(reply.status(), 200) << reply.response.body;
}

TEST(LoginThrottle, DelaysGrowWithEachFailureOfOneAddressOnOneAccount) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  Client guesser(service);
  guesser.setAddress(kStranger);
  for (int i = 0; i < kFreePerAccount; ++i)
    EXPECT_EQ(guesser.logIn(emailOf("alice"), "Wrong1234").status(), 401);

  std::int64_t previous = 0;
  for (int round = 0; round < 4; ++round) {
    const auto held = guesser.logIn(emailOf("alice"));  // even the right password waits its turn
    ASSERT_EQ(held.status(), 429) << "round " << round;
    EXPECT_EQ(held.code(), "RATE_LIMITED");
    EXPECT_EQ(held.json["error"]["message"], "Too many attempts. Try again in a few minutes.");
    const auto wait = held.json["error"]["details"]["retryAfterSeconds"].get<std::int64_t>();
    EXPECT_GT(wait, previous) << "round " << round;
    previous = wait;
    service.advance(wait * 1000 - 1000);
    EXPECT_EQ(guesser.logIn(emailOf("alice")).status(), 429);
    service.advance(1000);
    EXPECT_EQ(guesser.logIn(emailOf("alice"), "Wrong1234").status(), 401);
  }
  service.advance(previous * 2 * 1000);
  EXPECT_EQ(guesser.logIn(emailOf("alice")).status(), 200);
  // Success clears the record of that address and account: the next failures cost no delay.
  EXPECT_EQ(guesser.logIn(emailOf("alice"), "Wrong1234").status(), 401);
  EXPECT_EQ(guesser.logIn(emailOf("alice"), "Wrong1234").status(), 401);
}

TEST(LoginThrottle, OneAddressTryingManyAccountsIsSlowedToo) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  Client sprayer(service);
  sprayer.setAddress(kStranger);
  for (int i = 0; i < kFreePerAddress; ++i)
    EXPECT_EQ(sprayer.logIn("someone" + std::to_string(i) + "@example.test", "Wrong1234").status(), 401);
  EXPECT_EQ(sprayer.logIn("someone-else@example.test", "Wrong1234").status(), 429);
  EXPECT_EQ(sprayer.logIn(emailOf("alice")).status(), 429);
  owner.setAddress(kOwnersAddress);
  EXPECT_EQ(owner.logIn(emailOf("alice")).status(), 200);
}

}  // namespace
}  // namespace velko::test
