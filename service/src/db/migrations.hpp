#pragma once
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko::db {

struct Migration {
  int version;
  std::string sql;
};

// The schema history, oldest first. Later features append; applied steps never change.
const std::vector<Migration>& schemaMigrations();

// Applies every step above the database's user_version, each in its own transaction.
// Returns the number of steps applied.
int applyMigrations(Database& db, const std::vector<Migration>& migrations = schemaMigrations());

int schemaVersion(Database& db);

}  // namespace velko::db
