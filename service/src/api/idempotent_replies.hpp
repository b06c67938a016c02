#pragma once
// Actions a listener names with an idempotency key are done once. A listener whose answer was
// lost sends the action again with the same key; the service then answers with the first answer
// and does nothing twice. A key sent again for another request is refused.
#include <optional>
#include <string>

#include "core/http_types.hpp"
#include "core/time_format.hpp"
#include "repo/idempotency_repo.hpp"

namespace velko {

inline constexpr const char* kIdempotencyHeader = "idempotency-key";
inline constexpr const char* kReplayedHeader = "Idempotent-Replayed";

class IdempotentReplies {
 public:
  IdempotentReplies(IdempotencyRepo& repo, Clock clock) : repo_(repo), clock_(std::move(clock)) {}

  // The key of a request that changes something, when it carries one; a malformed key is refused.
  static std::optional<std::string> keyOf(const Request& request);
  // The first answer to this user's key, or a refusal when the key named another request; none
  // when the key is new.
  std::optional<Response> replay(const Request& request, const std::string& userId, const std::string& key);
  // Keeps a successful answer for the key (for a day); refusals are not kept, so they may be tried again.
  void remember(const Request& request, const std::string& userId, const std::string& key,
                const Response& response);

 private:
  IdempotencyRepo& repo_;
  Clock clock_;
};

}  // namespace velko
