/*
 * Records outgoing mail as rows in the outbox table and lists them again per recipient.
 */
#include "repo/outbox_repo.hpp"

namespace velko {

void OutboxRepo::add(const OutboxMessage& m) {
  db_.prepare("INSERT INTO outbox (to_email, kind, code, link, created_at) VALUES (?,?,?,?,?)")
      .bindAll(m.to, m.kind, m.code, m.link, m.createdAt)
      .run();
}

std::vector<OutboxMessage> OutboxRepo::forRecipient(const std::string& to, int limit) {
  // Sorted by row id instead of created_at, so messages with the same timestamp still have a
  // definite order.
  auto s = db_.prepare(
      "SELECT to_email, kind, code, link, created_at FROM outbox WHERE to_email = ? ORDER BY id DESC LIMIT "
      "?");
  s.bindAll(to, limit);
  std::vector<OutboxMessage> messages;
  while (s.step())
    messages.push_back({s.text(0), s.text(1), s.optionalText(2), s.optionalText(3), s.integer(4)});
  return messages;
}

}  // namespace velko
