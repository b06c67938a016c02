/*
 * Runs the migrations, transactions and repositories against real SQLite databases held in memory.
 * Each test opens its own, so no rows carry over from one to the next. The Storage fixture applies
 * the full schema before the test body, while the Migrations and Transactions tests start from an
 * empty database because they check that layer itself.
 */
#include <gtest/gtest.h>

#include "db/migrations.hpp"
#include "db/sqlite.hpp"
#include "repo/email_code_repo.hpp"
#include "repo/outbox_repo.hpp"
#include "repo/session_repo.hpp"
#include "repo/upload_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {
namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override { db::applyMigrations(db); }
  // The address is derived from the name, so two users with the same name clash on both unique
  // columns unless a test changes one.
  UserRecord user(const std::string& id, const std::string& name) {
    UserRecord u;
    u.id = id;
    u.email = name + "@x.test";
    u.username = name;
    u.passwordHash = "h";
    u.createdAt = 1;
    return u;
  }
  db::Database db{":memory:"};
  UserRepo users{db};
};

TEST(Migrations, ApplyOnceAndRecordTheVersion) {
  db::Database db(":memory:");
  const int steps = static_cast<int>(db::schemaMigrations().size());
  EXPECT_EQ(db::applyMigrations(db), steps);
  EXPECT_EQ(db::schemaVersion(db), db::schemaMigrations().back().version);
  EXPECT_EQ(db::applyMigrations(db), 0);
}

TEST(Migrations, AFailingStepLeavesNoTrace) {
  db::Database db(":memory:");
  // The second step creates table b and then fails on a table that doesn't exist. The version
  // stays at 1 and b is gone, so a step takes effect whole or not at all, and earlier steps
  // remain.
  const std::vector<db::Migration> steps = {
      {1, "CREATE TABLE a (x INTEGER);"}, {2, "CREATE TABLE b (y INTEGER); INSERT INTO nowhere VALUES (1);"}};
  EXPECT_THROW(db::applyMigrations(db, steps), db::DbError);
  EXPECT_EQ(db::schemaVersion(db), 1);
  // SQLite looks up tables while preparing a statement, so no step is needed to see that b is
  // missing.
  EXPECT_THROW(db.prepare("SELECT * FROM b"), db::DbError);
}

TEST(Transactions, RollBackUnlessCommitted) {
  db::Database db(":memory:");
  db.exec("CREATE TABLE t (v TEXT)");
  {
    // Leaves its scope without a commit, so the destructor undoes the insert.
    db::Transaction transaction(db);
    db.prepare("INSERT INTO t VALUES (?)").bindAll("dropped").run();
  }
  {
    db::Transaction transaction(db);
    db.prepare("INSERT INTO t VALUES (?)").bindAll("kept").run();
    transaction.commit();
  }
  // Joins all rows into one text, so a surviving first row would show up beside "kept".
  auto s = db.prepare("SELECT group_concat(v) FROM t");
  ASSERT_TRUE(s.step());
  EXPECT_EQ(s.text(0), "kept");
}

TEST_F(Storage, ValuesWithSqlMetacharactersAreStoredVerbatim) {
  const std::string hostile = "x'; DROP TABLE users; --\"%_\\";
  auto u = user("id1", "plain");
  u.bio = hostile;
  u.displayName = hostile;
  users.insert(u);
  auto back = users.byId("id1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bio, hostile);
  EXPECT_FALSE(users.byUsername(hostile));
  EXPECT_FALSE(users.byEmail("' OR '1'='1"));
}

TEST_F(Storage, UsersAreUniqueByEmailAndUsername) {
  users.insert(user("a", "alice"));
  auto sameName = user("b", "alice");
  // With its own address the second user can only clash on the username.
  sameName.email = "other@x.test";
  try {
    users.insert(sameName);
    FAIL() << "duplicate username accepted";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.isConstraint());
  }
  EXPECT_TRUE(users.usernameTaken("alice"));
  EXPECT_TRUE(users.emailTaken("alice@x.test"));
  EXPECT_FALSE(users.usernameTaken("bob"));
}

TEST_F(Storage, SessionsExpireAndDisappearWithTheirUser) {
  users.insert(user("a", "alice"));
  SessionRepo sessions(db);
  sessions.create("h1", "a", 100, 200);
  EXPECT_EQ(sessions.userFor("h1", 150), "a");
  // The end time is exclusive: a session that expires at 200 is already over at 200.
  EXPECT_EQ(sessions.userFor("h1", 200), std::nullopt);
  EXPECT_EQ(sessions.userFor("other", 150), std::nullopt);
  users.remove("a");
  EXPECT_EQ(sessions.countForUser("a"), 0);
}

TEST_F(Storage, IssuingACodeRetiresTheEarlierOne) {
  users.insert(user("a", "alice"));
  EmailCodeRepo codes(db);
  const auto first = codes.issue("a", "h1", 10, 20);
  const auto second = codes.issue("a", "h2", 30, 40);
  auto open = codes.newestOpen("a");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->id, second);
  EXPECT_NE(first, second);
  EXPECT_EQ(codes.recordFailedAttempt(second), 1);
  EXPECT_EQ(codes.recordFailedAttempt(second), 2);
  EXPECT_EQ(codes.lastIssuedAt("a"), 30);
  codes.consume(second);
  // Consuming the second code must not bring the first one back as the newest open code.
  EXPECT_FALSE(codes.newestOpen("a"));
}

TEST_F(Storage, UploadTicketsAcceptOneClaim) {
  users.insert(user("a", "alice"));
  UploadRepo uploads(db);
  uploads.insert({"avatars/a/k.jpg", "a", "avatar", "image/jpeg", 10, 99, std::nullopt, std::nullopt});
  EXPECT_TRUE(uploads.markUploaded("avatars/a/k.jpg", 5, 3));
  // The ticket is already claimed, so a second upload is refused until releaseClaim opens it
  // again.
  EXPECT_FALSE(uploads.markUploaded("avatars/a/k.jpg", 6, 3));
  EXPECT_EQ(uploads.find("avatars/a/k.jpg")->size, 3);
  uploads.releaseClaim("avatars/a/k.jpg");
  EXPECT_TRUE(uploads.markUploaded("avatars/a/k.jpg", 7, 4));
}

TEST_F(Storage, OutboxListsNewestFirstPerRecipient) {
  OutboxRepo outbox(db);
  outbox.add({"a@x.test", "verify", "111111", std::nullopt, 1});
  outbox.add({"b@x.test", "verify", "222222", std::nullopt, 2});
  outbox.add({"a@x.test", "reset", std::nullopt, "http://l", 3});
  const auto list = outbox.forRecipient("a@x.test");
  ASSERT_EQ(list.size(), 2u);
  // The entry from time 3 comes before the one from time 1, and the other recipient's entry is
  // left out.
  EXPECT_EQ(list[0].kind, "reset");
  EXPECT_EQ(list[1].code, "111111");
}

}  // namespace
}  // namespace velko
