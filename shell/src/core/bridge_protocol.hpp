#pragma once
// Bridge messages from the page, parsed into typed commands before any work is done.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velko::bridge {

using HeaderList = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<std::uint8_t>;

struct FetchCommand {
  std::string method;
  std::string url;
  HeaderList headers;
  Bytes body;
  std::optional<std::uint32_t> max_redirections;    // none = client default
  std::optional<std::uint64_t> connect_timeout_ms;  // none = no explicit timeout
  // Longest wait from sending until the final answer's head; none = no limit of the page's.
  std::optional<std::uint64_t> answer_timeout_ms;
  // Longest pause between two reads of the body that bring bytes; none = no limit of the page's.
  std::optional<std::uint64_t> idle_timeout_ms;
};
struct FetchSendCommand {
  std::uint64_t rid;
};
struct FetchReadBodyCommand {
  std::uint64_t rid;
};
struct FetchCancelCommand {
  std::uint64_t rid;
};
struct FetchCancelBodyCommand {
  std::uint64_t rid;
};

// The page has taken `bytes` of a streamed body so far (a running total).
struct FetchBodyTakenCommand {
  std::uint64_t rid;
  std::uint64_t bytes;
};

struct WsOpenCommand {
  std::string url;
  std::vector<std::string> protocols;
};
struct WsNextEventCommand {
  std::uint64_t id;
};
struct WsSendCommand {
  std::uint64_t id;
  bool binary;
  std::string text;  // when !binary
  Bytes data;        // when binary
};
struct WsCloseCommand {
  std::uint64_t id;
  std::uint16_t code;
  std::string reason;
};

using Command = std::variant<FetchCommand, FetchSendCommand, FetchReadBodyCommand, FetchCancelCommand,
                             FetchCancelBodyCommand, WsOpenCommand, WsNextEventCommand, WsSendCommand,
                             WsCloseCommand, FetchBodyTakenCommand>;

struct ParseResult {
  std::optional<Command> command;
  std::string error;  // set when command is none
};

// `json` is the page's message serialised as JSON. `binary` carries the bytes of the
// message's body field (clientConfig.data for fetch, data for ws_send) when the page sent
// a typed array or ArrayBuffer, which JSON cannot represent.
ParseResult parse_command(const std::string& json, const std::optional<Bytes>& binary = std::nullopt);

// HTTP token (RFC 9110) check used for methods and header names.
bool is_http_token(std::string_view text);
// A header value must not contain CR, LF or NUL.
bool is_header_value_safe(std::string_view text);

inline constexpr std::uint32_t kDefaultMaxRedirections = 20;

}  // namespace velko::bridge
