// Password hashing runs beside the network thread, so other requests are answered meanwhile.
#include <future>

#include "live_service.hpp"

namespace velko::test {
namespace {

using Clock = std::chrono::steady_clock;

class InteractiveCostService : public LiveService {
 protected:
  // The comparison at the end needs hashing to outweigh everything else a log-in does, so the cost
  // is set explicitly here.
  void tune(Settings& settings) override { settings.passwordCost = PasswordCost::Interactive; }

  // The index gives every request its own unknown address, so each one ends in 401 without any
  // account being set up.
  http::request<http::string_body> failingLogIn(int index) {
    http::request<http::string_body> request{http::verb::post, "/api/login/email/web", 11};
    request.set("x-requested-via", "radezuvevad");
    request.set(http::field::content_type, "application/json");
    request.body() =
        R"({"email":"nobody)" + std::to_string(index) + R"(@example.test","password":"Wrong1234"})";
    return request;
  }
};

TEST_F(InteractiveCostService, ASearchIsAnsweredWhileTwentyLogInsHash) {
  // Warm up: the first log-in also computes the decoy hash for unknown addresses.
  EXPECT_EQ(once(failingLogIn(99)).result_int(), 401u);

  const auto started = Clock::now();
  // The async policy starts a thread for each call; the default policy may put the call off until
  // get(), and the search would then run with no log-ins beside it.
  std::vector<std::future<unsigned>> logIns;
  for (int i = 0; i < 20; ++i)
    logIns.push_back(
        std::async(std::launch::async, [this, i] { return once(failingLogIn(i)).result_int(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the log-ins arrive first

  const auto asked = Clock::now();
  const auto search = once(http::request<http::string_body>{http::verb::get, "/api/search?q=live", 11});
  const auto searchTook = Clock::now() - asked;
  EXPECT_EQ(search.result_int(), 200u);

  // get() waits for each log-in, so the total runs from the first launch to the last answer.
  for (auto& logIn : logIns) EXPECT_EQ(logIn.get(), 401u);
  const auto allTook = Clock::now() - started;
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // Recorded in the test report on success as well, so the timings can be followed over time.
  RecordProperty("search_ms", static_cast<int>(duration_cast<milliseconds>(searchTook).count()));
  RecordProperty("twenty_logins_ms", static_cast<int>(duration_cast<milliseconds>(allTook).count()));
  // A ratio holds on slow and fast machines alike: if the twenty log-ins take 2000 ms together,
  // the search must finish in under 500 ms.
  EXPECT_LT(searchTook * 4, allTook)
      << "search " << std::chrono::duration_cast<std::chrono::milliseconds>(searchTook).count()
      << " ms, twenty log-ins " << std::chrono::duration_cast<std::chrono::milliseconds>(allTook).count()
      << " ms";
}

}  // namespace
}  // namespace velko::test
