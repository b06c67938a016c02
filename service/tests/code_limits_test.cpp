// Verification codes per day: how many are mailed and how many wrong ones are tried, for each
// email address and for each client address.
#include "test_support.hpp"

namespace velko::test {
namespace {

// The tests move the clock by this much between two codes, so that a refusal comes from the daily
// cap and not from the pause required between sends.
constexpr std::int64_t kCooldownMs = 45 * 1000;
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Returns a well-formed code that is certain to differ from the real one, even when that happens
// to be all zeros.
std::string wrongFor(const std::string& code) { return code == "000000" ? "111111" : "000000"; }

TEST(CodeLimits, AnEmailAddressGetsABoundedNumberOfCodesADay) {
  TestService service;
  Client client(service);
  client.signUp("pending", false);
  // The cap is read from the default settings, so the test follows if the number changes.
  const int cap = Settings{}.codes.sendsPerEmail;
  for (int i = 0; i < cap; ++i) {
    ASSERT_EQ(client.post("/api/email/verify/send").status(), 200) << "code " << i + 1;
    service.advance(kCooldownMs);
  }
  const auto refused = client.post("/api/email/verify/send");
  EXPECT_EQ(refused.status(), 429);
  EXPECT_EQ(refused.code(), "RATE_LIMITED");
  EXPECT_GT(refused.json["error"]["details"]["retryAfterSeconds"].get<std::int64_t>(), 0);
  // Exactly as many mails as the cap allows: the refused request must not have sent one.
  EXPECT_EQ(service.app().outbox.forRecipient(emailOf("pending")).size(), static_cast<std::size_t>(cap));
  // Moving a full day ahead puts every earlier send outside the daily limit.
  service.advance(kDayMs);
  EXPECT_EQ(client.post("/api/email/verify/send").status(), 200);
}

TEST(CodeLimits, WrongCodesAreCountedOverEveryCodeOfTheDay) {
  TestService service;
  Client client(service);
  client.signUp("pending", false);
  const int cap = Settings{}.codes.wrongPerEmail;
  int wrong = 0;
  // Each code is tried at most five times before a new one is requested, so the total builds up
  // over several codes. With a cap of 12, for example, the rounds would be 5, 5 and 2. If the
  // count started again with each code, the cap would not be reached.
  while (wrong < cap) {
    ASSERT_EQ(client.post("/api/email/verify/send").status(), 200);
    const auto code = client.latestCodeFor(emailOf("pending"));
    for (int i = 0; i < 5 && wrong < cap; ++i, ++wrong)
      EXPECT_NE(client.post("/api/email/verify/confirm", Json{{"code", wrongFor(code)}}).status(), 200);
    service.advance(kCooldownMs);
  }
  // Sending is limited separately, so a new code can still be requested after the wrong tries are
  // used up.
  ASSERT_EQ(client.post("/api/email/verify/send").status(), 200);
  const auto code = client.latestCodeFor(emailOf("pending"));
  // Past the cap even the right code waits for tomorrow, so guessing gains nothing.
  const auto held = client.post("/api/email/verify/confirm", Json{{"code", code}});
  EXPECT_EQ(held.status(), 429);
  EXPECT_EQ(held.code(), "RATE_LIMITED");
  service.advance(kDayMs);
  // The held code is not reused: the next day starts with a fresh one, and the right code works
  // again.
  ASSERT_EQ(client.post("/api/email/verify/send").status(), 200);
  EXPECT_EQ(client.post("/api/email/verify/confirm", Json{{"code", client.latestCodeFor(emailOf("pending"))}})
                .status(),
            200);
}

TEST(CodeLimits, OneClientAddressIsBoundedOverAllAccounts) {
  auto settings = TestService::defaultSettings();
  // Small caps keep the test short and let a few accounts use them up together.
  settings.codes.sendsPerClient = 3;
  settings.codes.wrongPerClient = 4;
  TestService service(settings);
  std::vector<std::unique_ptr<Client>> accounts;
  for (int i = 0; i < 4; ++i) {
    accounts.push_back(std::make_unique<Client>(service));
    accounts.back()->signUp("pending" + std::to_string(i), false);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(accounts[i]->post("/api/email/verify/send").status(), 200);
  // This account has not sent a code itself. It is refused because the other three used up the
  // allowance of the address they share.
  EXPECT_EQ(accounts[3]->post("/api/email/verify/send").status(), 429);
  // Changing only the address lifts the refusal, which shows that the address was being counted
  // and not the account.
  accounts[3]->setAddress("198.51.100.7");
  EXPECT_EQ(accounts[3]->post("/api/email/verify/send").status(), 200);

  // Two accounts with two tries each make the four wrong codes allowed. Dividing by 100 accepts
  // any status from 400 to 499, since only the counting matters here.
  for (int i = 0; i < 2; ++i)
    for (int tries = 0; tries < 2; ++tries)
      EXPECT_EQ(accounts[i]->post("/api/email/verify/confirm", Json{{"code", "999999"}}).status() / 100, 4);
  // The third account's first try is already refused, because wrong codes are added up across
  // accounts.
  const auto held = accounts[2]->post("/api/email/verify/confirm", Json{{"code", "999999"}});
  EXPECT_EQ(held.status(), 429);
  EXPECT_EQ(held.code(), "RATE_LIMITED");
}

TEST(CodeLimits, SignUpStillNamesATakenAddress) {
  TestService service;
  Client first(service);
  first.signUp("alice");
  Client second(service);
  // The username is new, so the email address is the only thing that can collide.
  const auto reply = second.post("/api/signup/email/web", Json{{"email", emailOf("alice")},
                                                               {"password", kPassword},
                                                               {"username", "alice2"},
                                                               {"profileType", "user"}});
  EXPECT_EQ(reply.status(), 409);
  EXPECT_EQ(reply.code(), "EMAIL_TAKEN");
}

}  // namespace
}  // namespace velko::test
