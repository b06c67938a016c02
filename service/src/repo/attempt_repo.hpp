#pragma once
// Attempts that throttles count: failed log-ins, verification codes sent and wrong codes tried,
// each kept as (kind, subject, time) for a day at most.
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

struct AttemptTally {
  int count = 0;
  std::optional<std::int64_t> oldest;
  std::optional<std::int64_t> newest;
};

class AttemptRepo {
 public:
  explicit AttemptRepo(db::Database& db) : db_(db) {}
  void record(const std::string& kind, const std::string& subject, std::int64_t at);
  // The attempts of one kind and subject after `since`.
  AttemptTally since(const std::string& kind, const std::string& subject, std::int64_t since);
  void clear(const std::string& kind, const std::string& subject);
  // Forgets every attempt at or before `before`.
  void forgetUntil(std::int64_t before);

 private:
  db::Database& db_;
};

}  // namespace velko
