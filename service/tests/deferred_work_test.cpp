// Log-ins and sign-ups hand their password hashing to the work runner and answer afterwards.
#include <deque>

#include "test_support.hpp"

namespace velko::test {
namespace {

// Keeps the work it is given until told to run it, or refuses everything.
class HeldWork : public WorkRunner {
 public:
  // With accepts set to false, run() turns down whatever it is handed, which is how the full-queue
  // test gets its refusal.
  explicit HeldWork(bool accepts = true) : accepts_(accepts) {}
  // A false return means that neither function was kept, so the caller has to answer by itself. On
  // true both are held as a pair, and nothing runs until runAll().
  bool run(std::function<void()> work, std::function<void()> then) override {
    if (!accepts_) return false;
    waiting_.emplace_back(std::move(work), std::move(then));
    return true;
  }
  std::size_t waiting() const { return waiting_.size(); }
  void runAll() {
    while (!waiting_.empty()) {
      // The pair is moved out and popped before either function runs, so work that calls run()
      // again appends to a settled queue and the loop picks it up.
      auto [work, then] = std::move(waiting_.front());
      waiting_.pop_front();
      work();
      then();
    }
  }

 private:
  bool accepts_;
  std::deque<std::pair<std::function<void()>, std::function<void()>>> waiting_;
};

TEST(DeferredWork, ALogInAnswersOnlyAfterItsHashWasChecked) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  Client client(service);
  HeldWork runner;
  std::optional<Response> reply;
  const auto request = client.build("POST", "/api/login/email/web",
                                    Json{{"email", emailOf("alice")}, {"password", kPassword}});
  // The callback writes to reply by reference, so reply has to outlive runAll(), where the answer
  // arrives.
  service.app().handle(request, runner, [&reply](Response response) { reply = std::move(response); });
  EXPECT_FALSE(reply) << "answered before the hash was checked";
  EXPECT_EQ(runner.waiting(), 1u);
  runner.runAll();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->headerValues("Set-Cookie").size(), 2u);
}

TEST(DeferredWork, ASignUpKeepsItsAnswersWhenTheAddressWasTakenMeanwhile) {
  TestService service;
  Client first(service);
  Client second(service);
  HeldWork runner;
  std::optional<Response> reply;
  const auto request = second.build("POST", "/api/signup/email/web",
                                    Json{{"email", emailOf("alice")},
                                         {"password", kPassword},
                                         {"username", "alice2"},
                                         {"profileType", "user"}});
  service.app().handle(request, runner, [&reply](Response response) { reply = std::move(response); });
  EXPECT_FALSE(reply);
  // The held request passed while the address was still free. Its username, alice2, differs from
  // this one, so only the address can clash once runAll() lets it finish with a 409.
  first.signUp("alice");  // the same address signs up while the hash is computed
  runner.runAll();
  ASSERT_TRUE(reply);
  const auto answer = toReply(*reply);
  EXPECT_EQ(answer.status(), 409);
  EXPECT_EQ(answer.code(), "EMAIL_TAKEN");
}

TEST(DeferredWork, AFullQueueAnswersBusyAtOnce) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  Client client(service);
  // Nothing is queued here and runAll() is not called, so the reply has to be set by the time
  // handle() returns.
  HeldWork full(false);
  std::optional<Response> reply;
  service.app().handle(client.build("POST", "/api/login/email/web",
                                    Json{{"email", emailOf("alice")}, {"password", kPassword}}),
                       full, [&reply](Response response) { reply = std::move(response); });
  ASSERT_TRUE(reply);
  const auto answer = toReply(*reply);
  EXPECT_EQ(answer.status(), 503);
  EXPECT_EQ(answer.code(), "SERVICE_BUSY");
}

}  // namespace
}  // namespace velko::test
