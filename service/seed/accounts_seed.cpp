#include "api/app.hpp"
#include "auth/password.hpp"
#include "demo_media_files.hpp"
#include "seed.hpp"

namespace velko {

namespace {
// Fixed creation time keeps the seed identical from run to run.
constexpr std::int64_t kSeedCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z
}  // namespace

int seedAccounts(App& app) {
  const auto cost = app.settings().passwordCost;
  const auto& plain = app.settings().demoPassword;
  // The demo accounts share the one demo password, so one (slow, argon2id) hash serves them all.
  const auto hash = password::hash(plain, cost);

  db::Transaction transaction(app.db());
  int seeded = 0;
  for (const auto& account : demoListeners()) {
    if (auto existing = app.users.byId(account.id)) {
      app.users.setPasswordHash(account.id, hash);
      // Accounts seeded before the demo had portraits get theirs; a chosen picture stays.
      if (!existing->avatarKey) app.users.setAvatarKey(account.id, avatarKey(account.username));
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
    user.avatarKey = avatarKey(account.username);
    user.createdAt = kSeedCreatedAt;
    app.users.insert(user);
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
