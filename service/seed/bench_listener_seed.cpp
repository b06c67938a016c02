// Many plain listeners for the messaging load benchmark: verified, no follows, messages allowed from
// everyone, all with the demo password so that the benchmark signs each in through the real log-in.
#include <cstdio>

#include "api/app.hpp"
#include "auth/password.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kBenchCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z

UserRecord benchListener(int number, const std::string& hash) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d", number);
  UserRecord user;
  user.id = std::string("usr_bench_") + name;
  user.email = std::string("bench.") + name + "@velko.local";
  user.username = std::string("bench_") + name;
  user.displayName = std::string("Bench ") + name;
  user.passwordHash = hash;
  user.emailVerified = true;
  user.createdAt = kBenchCreatedAt;
  return user;
}
}  // namespace

int seedBenchListeners(App& app, int count) {
  const auto hash = password::hash(app.settings().demoPassword, app.settings().passwordCost);
  db::Transaction transaction(app.db());
  int present = 0;
  for (int number = 1; number <= count; ++number) {
    auto user = benchListener(number, hash);
    if (app.users.byId(user.id)) {
      app.users.setPasswordHash(user.id, hash);
      ++present;
      continue;
    }
    if (app.users.emailTaken(user.email) || app.users.usernameTaken(user.username)) continue;
    app.users.insert(user);
    ++present;
  }
  transaction.commit();
  return present;
}

}  // namespace velko
