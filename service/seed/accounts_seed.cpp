#include "api/app.hpp"
#include "auth/password.hpp"
#include "seed.hpp"

namespace velko {

namespace {
const DemoAccount kAccounts[] = {
    {"usr_demo", "demo@velko.local", "demo", "Demo Listener", true},
    {"usr_second", "second@velko.local", "second", "Second Listener", true},
    {"usr_unverified", "unverified@velko.local", "unverified", "Unverified Listener", false},
};
// Fixed creation time keeps the seed identical from run to run.
constexpr std::int64_t kSeedCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z
}  // namespace

const DemoAccount* demoAccounts(std::size_t& count) {
  count = std::size(kAccounts);
  return kAccounts;
}

int seedAccounts(App& app) {
  const auto cost = app.settings().passwordCost;
  const auto& plain = app.settings().demoPassword;
  // The demo accounts share the one demo password, so one (slow, argon2id) hash serves them all.
  const auto hash = password::hash(plain, cost);

  db::Transaction transaction(app.db());
  int seeded = 0;
  for (std::size_t i = 0; i < std::size(kAccounts); ++i) {
    const auto& account = kAccounts[i];
    if (auto existing = app.users.byId(account.id)) {
      app.users.setPasswordHash(account.id, hash);
      ++seeded;
      continue;
    }
    if (app.users.emailTaken(account.email) || app.users.usernameTaken(account.username)) {
      app.log(std::string("seed: skipped ") + account.email + " (address or name already in use)");
      continue;
    }
    UserRecord user;
    user.id = account.id;
    user.email = account.email;
    user.username = account.username;
    user.displayName = account.displayName;
    user.passwordHash = hash;
    user.emailVerified = account.verified;
    user.createdAt = kSeedCreatedAt;
    app.users.insert(user);
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
