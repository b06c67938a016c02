/*
 * Drives the email verification and password reset endpoints through a test client, then reads the
 * outcome from the replies, the session and the service's outbox. Time moves by explicit advance
 * calls, so cooldown and expiry can be tested right on their boundaries without waiting. Each test
 * builds its own service. Codes are read back from the mail, so a send must come before a code is
 * asked for.
 */
#include "test_support.hpp"

namespace velko::test {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

// A service with one unverified user signed up. The service is declared before the client because
// members are built in declaration order and the client takes the service.
struct Pending {
  TestService service;
  Client client{service};
  Pending() { client.signUp("pending", false); }
  Reply send() { return client.post("/api/email/verify/send"); }
  Reply confirm(const std::string& code) {
    return client.post("/api/email/verify/confirm", Json{{"code", code}});
  }
  std::string code() { return client.latestCodeFor(emailOf("pending")); }
  // Differs from the mailed code in every case: "000000", unless that is the code itself, then
  // "111111".
  std::string wrongCode() { return code() == "000000" ? "111111" : "000000"; }
};

TEST(VerifySend, MailsASixDigitCodeWithExpiryAndCooldown) {
  Pending p;
  auto reply = p.send();
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_FALSE(reply.result()["alreadyVerified"].get<bool>());
  EXPECT_EQ(reply.result()["cooldownSeconds"], 45);
  EXPECT_EQ(reply.result()["expiresAt"], isoUtc(kStartMs + 10 * kMinute));
  const auto code = p.code();
  ASSERT_EQ(code.size(), 6u);
  // The code is kept only as a hash.
  auto stored = p.service.app().emailCodes.newestOpen(p.service.app().users.byUsername("pending")->id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->codeHash.find(code), std::string::npos);
}

TEST(VerifySend, RefusesWithinTheCooldownAndTellsHowLong) {
  Pending p;
  ASSERT_EQ(p.send().status(), 200);
  p.service.advance(30 * 1000);
  auto early = p.send();
  EXPECT_EQ(early.status(), 429);
  EXPECT_EQ(early.code(), "EMAIL_VERIFY_COOLDOWN");
  // The cooldown of 45 seconds less the 30 that passed leaves 15. The refused send does not
  // restart it, since the next one, exactly at 45 seconds, is accepted.
  EXPECT_EQ(early.json["error"]["details"]["retryAfterSeconds"], 15);
  p.service.advance(15 * 1000);
  EXPECT_EQ(p.send().status(), 200);
}

TEST(VerifySend, AnswersAlreadyVerifiedForVerifiedAccounts) {
  TestService service;
  Client client(service);
  client.signUp("done", true);
  auto reply = client.post("/api/email/verify/send");
  EXPECT_EQ(reply.status(), 200);
  EXPECT_TRUE(reply.result()["alreadyVerified"].get<bool>());
  EXPECT_TRUE(service.app().outbox.forRecipient(emailOf("done")).empty());
}

TEST(VerifyConfirm, TheRightCodeVerifiesOnceAndOnlyOnce) {
  Pending p;
  p.send();
  const auto code = p.code();
  auto reply = p.confirm(code);
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_TRUE(reply.result()["verified"].get<bool>());
  EXPECT_FALSE(reply.result()["alreadyVerified"].get<bool>());
  EXPECT_TRUE(p.client.get("/api/session").result()["emailVerified"].get<bool>());
  EXPECT_EQ(p.client.get("/api/me").status(), 200);
  auto again = p.confirm(code);
  EXPECT_TRUE(again.result()["alreadyVerified"].get<bool>());
}

TEST(VerifyConfirm, RefusalCodes) {
  struct Case {
    const char* name;
    std::function<void(Pending&)> prepare;
    // Called after prepare, and may itself act on the service, as the resend case does.
    std::function<std::string(Pending&)> code;
    int status;
    const char* errorCode;
  };
  const Case cases[] = {
      {"wrong code", [](Pending& p) { p.send(); }, [](Pending& p) { return p.wrongCode(); }, 400,
       "EMAIL_VERIFY_INVALID_CODE"},
      {"not six digits", [](Pending& p) { p.send(); }, [](Pending&) { return std::string("12a4"); }, 400,
       "EMAIL_VERIFY_INVALID_CODE"},
      {"no code sent", [](Pending&) {}, [](Pending&) { return std::string("123456"); }, 400,
       "EMAIL_VERIFY_CODE_EXPIRED"},
      {"after ten minutes",
       [](Pending& p) {
         p.send();
         // Exactly ten minutes: a code is already refused at the instant it expires.
         p.service.advance(10 * kMinute);
       },
       [](Pending& p) { return p.code(); }, 400, "EMAIL_VERIFY_CODE_EXPIRED"},
      {"earlier code after a resend",
       [](Pending& p) {
         p.send();
         p.service.advance(kMinute);
       },
       [](Pending& p) {
         // The old code is read before the resend, because code() returns the latest one. Two
         // random codes can coincide, and then the old one would be valid, so a wrong code is used
         // instead.
         const auto old = p.code();
         p.send();
         return old == p.code() ? p.wrongCode() : old;
       },
       400, "EMAIL_VERIFY_INVALID_CODE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that attempts, cooldown and clock do not carry over.
    Pending p;
    c.prepare(p);
    auto reply = p.confirm(c.code(p));
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    EXPECT_EQ(reply.code(), c.errorCode);
    EXPECT_FALSE(p.client.get("/api/session").result()["emailVerified"].get<bool>());
  }
}

TEST(VerifyConfirm, FiveWrongTriesBurnTheCode) {
  Pending p;
  p.send();
  const auto right = p.code();
  // Tries one to four leave 4, 3, 2 and 1 attempts. The fifth gets the too-many error instead, and
  // after it even the right code is refused.
  for (int i = 1; i <= 4; ++i) {
    auto reply = p.confirm(p.wrongCode());
    EXPECT_EQ(reply.code(), "EMAIL_VERIFY_INVALID_CODE");
    EXPECT_EQ(reply.json["error"]["details"]["attemptsLeft"], 5 - i);
  }
  EXPECT_EQ(p.confirm(p.wrongCode()).code(), "EMAIL_VERIFY_TOO_MANY_ATTEMPTS");
  auto late = p.confirm(right);
  EXPECT_EQ(late.status(), 429);
  EXPECT_EQ(late.code(), "EMAIL_VERIFY_TOO_MANY_ATTEMPTS");
  // A new code starts a fresh count.
  p.service.advance(kMinute);
  // The minute just passed exceeds the 45 second cooldown; without it this send would be refused
  // and code() would still give the burnt code.
  p.send();
  EXPECT_EQ(p.confirm(p.code()).status(), 200);
}

TEST(PasswordReset, MailsALinkOnlyForKnownAddressesButAnswersTheSame) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  Client anonymous(service);
  // The spaces and capitals have to be normalised away before the lookup, or no mail would reach
  // alice.
  auto known = anonymous.post("/api/password/reset/send", Json{{"email", " Alice@Example.test "}});
  auto unknown = anonymous.post("/api/password/reset/send", Json{{"email", "ghost@example.test"}});
  EXPECT_EQ(known.status(), 200);
  // Whole bodies are compared, so any difference that reveals which addresses have accounts fails
  // here.
  EXPECT_EQ(known.response.body, unknown.response.body);
  const auto mail = service.app().outbox.forRecipient(emailOf("alice"));
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].kind, "reset");
  ASSERT_TRUE(mail[0].link);
  EXPECT_EQ(mail[0].link->rfind("http://127.0.0.1:8787/reset-password?token=", 0), 0u);
  EXPECT_TRUE(service.app().outbox.forRecipient("ghost@example.test").empty());

  // Within the cooldown nothing more is sent, and the reply does not tell.
  EXPECT_EQ(anonymous.post("/api/password/reset/send", Json{{"email", emailOf("alice")}}).status(), 200);
  EXPECT_EQ(service.app().outbox.forRecipient(emailOf("alice")).size(), 1u);
  EXPECT_EQ(anonymous.post("/api/password/reset/send", Json{{"email", "not-an-email"}}).status(), 400);
}

}  // namespace
}  // namespace velko::test
