/*
 * Stores the answers to keyed requests and plays them back when the key comes again. A caller
 * takes the key from keyOf, asks replay before acting, and calls remember with the answer once the
 * action is done. Both sides hash the request the same way, which is how a repeat is told from a
 * different request under the same key.
 */
#include "api/idempotent_replies.hpp"

#include "auth/crypto.hpp"
#include "core/envelope.hpp"

namespace velko {

namespace {
constexpr std::size_t kKeyMax = 128;
constexpr std::int64_t kKeptMs = 24LL * 60 * 60 * 1000;
constexpr const char* kKeyInvalid = "The idempotency key must be 1 to 128 visible characters.";
constexpr const char* kKeyReused = "This idempotency key was used for another request.";

bool isVisible(const std::string& text) {
  // Space (0x20) and DEL (0x7f) fail, as does any non-ASCII byte. Empty text passes, so keyOf
  // tests for it separately.
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// What a key names: the method, the path with its query, and the body.
std::string requestHash(const Request& request) {
  std::string text = request.method + '\n' + request.path + '\n';
  for (const auto& [name, value] : request.query) text += name + '=' + value + '&';
  return crypto::hashHex(text + '\n' + request.body);
}
}  // namespace

std::optional<std::string> IdempotentReplies::keyOf(const Request& request) {
  if (request.method == "GET" || request.method == "HEAD" || !request.hasHeader(kIdempotencyHeader))
    return std::nullopt;
  auto key = request.header(kIdempotencyHeader);
  if (key.empty() || key.size() > kKeyMax || !isVisible(key))
    throw ApiFailure(400, codes::validation, kKeyInvalid);
  return key;
}

std::optional<Response> IdempotentReplies::replay(const Request& request, const std::string& userId,
                                                  const std::string& key) {
  auto stored = repo_.find(userId, key);
  // Age is checked here too because old rows are only cleared when remember stores something. An
  // expired key counts as new, even for a different request.
  if (!stored || stored->createdAt < clock_() - kKeptMs) return std::nullopt;
  if (stored->requestHash != requestHash(request)) throw ApiFailure(409, codes::conflict, kKeyReused);
  Response response;
  response.status = stored->status;
  response.body = stored->body;
  // Status, body and content type are all that is restored; other headers of the first answer are
  // not repeated.
  if (!stored->contentType.empty()) response.setHeader("Content-Type", stored->contentType);
  response.setHeader(kReplayedHeader, "true");
  return response;
}

void IdempotentReplies::remember(const Request& request, const std::string& userId, const std::string& key,
                                 const Response& response) {
  if (response.status < 200 || response.status > 299) return;
  const auto now = clock_();
  // One clock reading serves both the cutoff and the new row's time.
  repo_.forgetBefore(now - kKeptMs);
  repo_.store(userId, key,
              StoredReply{requestHash(request), response.status, response.header("Content-Type"),
                          response.body, now});
}

}  // namespace velko
