/*
 * Stores reports as rows and reads them back by id through one shared database connection. insert
 * and find name the same ten columns in the same order, so a new column has to be added to both
 * lists and to the record.
 */
#include "repo/report_repo.hpp"

namespace velko {

void ReportRepo::insert(const ReportRecord& r) {
  db_.prepare(
         "INSERT INTO reports (id, reporter_id, target_type, target_id, reason, reported_user_id, content, "
         "status, "
         "priority, created_at) VALUES (?,?,?,?,?,?,?,?,?,?)")
      .bindAll(r.id, r.reporterId, r.targetType, r.targetId, r.reason, r.reportedUserId, r.contentJson,
               r.status, r.priority, r.createdAt)
      .run();
}

std::optional<ReportRecord> ReportRepo::find(const std::string& id) {
  // The column order must follow the field order of ReportRecord, because the result is built by
  // position. Columns 1 and 5 are read as optional since either user id may be NULL.
  auto s = db_.prepare(
      "SELECT id, reporter_id, target_type, target_id, reason, reported_user_id, content, status, priority, "
      "created_at FROM reports WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return ReportRecord{s.text(0),         s.optionalText(1), s.text(2), s.text(3), s.text(4),
                      s.optionalText(5), s.text(6),         s.text(7), s.text(8), s.integer(9)};
}

int ReportRepo::count() {
  auto s = db_.prepare("SELECT COUNT(*) FROM reports");
  // COUNT(*) yields one row even for an empty table, so the step result needs no check.
  s.step();
  return static_cast<int>(s.integer(0));
}

}  // namespace velko
