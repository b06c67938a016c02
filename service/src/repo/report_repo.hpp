/*
 * Declares a stored report and the repository that inserts, finds and counts such records over a
 * borrowed database, which must outlive the repository.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

// find fills this by position, so reordering fields here means reordering its SELECT list too.
struct ReportRecord {
  std::string id;
  std::optional<std::string> reporterId;
  std::string targetType;
  std::string targetId;
  std::string reason;
  std::optional<std::string> reportedUserId;
  std::string contentJson;
  std::string status;
  std::string priority;
  std::int64_t createdAt = 0;
};

class ReportRepo {
 public:
  explicit ReportRepo(db::Database& db) : db_(db) {}
  void insert(const ReportRecord& record);
  std::optional<ReportRecord> find(const std::string& id);
  int count();

 private:
  db::Database& db_;
};

}  // namespace velko
