/*
 * Stores throttled attempts as rows and tallies them per kind and subject.
 */
#include "repo/attempt_repo.hpp"

namespace velko {

void AttemptRepo::record(const std::string& kind, const std::string& subject, std::int64_t at) {
  db_.prepare("INSERT INTO attempts (kind, subject, at) VALUES (?,?,?)").bindAll(kind, subject, at).run();
}

// An aggregate query yields one row even without matches, so with no attempts the count is 0 and
// both times are empty. An attempt exactly at `since` is left out, matching forgetUntil(), which
// deletes up to and including its bound.
AttemptTally AttemptRepo::since(const std::string& kind, const std::string& subject, std::int64_t since) {
  auto s = db_.prepare(
      "SELECT COUNT(*), MIN(at), MAX(at) FROM attempts WHERE kind = ? AND subject = ? AND at > ?");
  s.bindAll(kind, subject, since);
  s.step();
  return AttemptTally{static_cast<int>(s.integer(0)), s.optionalInteger(1), s.optionalInteger(2)};
}

void AttemptRepo::clear(const std::string& kind, const std::string& subject) {
  db_.prepare("DELETE FROM attempts WHERE kind = ? AND subject = ?").bindAll(kind, subject).run();
}

void AttemptRepo::forgetUntil(std::int64_t before) {
  db_.prepare("DELETE FROM attempts WHERE at <= ?").bindAll(before).run();
}

}  // namespace velko
