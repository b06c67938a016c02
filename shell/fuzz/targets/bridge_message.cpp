// The bridge message parser: every message is either a command or a refusal with a message,
// and a command only ever carries what the native client may send (tokens, safe header values,
// no header or method a browser forbids, numbers in range, positive handles).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/bridge_protocol.hpp"
#include "core/forbidden_headers.hpp"
#include "fuzz_check.hpp"

namespace {

using namespace velko::bridge;
using velko::fuzz::require;

struct CommandCheck {
  void operator()(const FetchCommand& c) const {
    require(is_http_token(c.method) && !velko::is_forbidden_method(c.method),
            "the method is an allowed token");
    for (const auto& [name, value] : c.headers) {
      require(is_http_token(name), "header names are tokens");
      require(is_header_value_safe(value), "header values hold no CR, LF or NUL");
      require(!velko::is_forbidden_request_header(name, value), "no forbidden header passes");
    }
    require(!c.max_redirections || *c.max_redirections <= 1000, "redirections are bounded");
    require(!c.connect_timeout_ms || *c.connect_timeout_ms <= UINT32_MAX, "the timeout fits its timer");
  }
  void operator()(const WsOpenCommand& c) const {
    for (const auto& p : c.protocols) require(is_http_token(p), "protocols are tokens");
  }
  void operator()(const WsSendCommand& c) const { require(c.id > 0, "handles are positive"); }
  void operator()(const WsCloseCommand& c) const {
    require(c.id > 0, "handles are positive");
    require(c.code == 1000 || (c.code >= 3000 && c.code <= 4999), "close codes are the page's own");
    require(c.reason.size() <= 123, "close reasons fit a control frame");
  }
  template <typename Handle>
  void operator()(const Handle& c) const {
    if constexpr (requires { c.rid; }) require(c.rid > 0, "handles are positive");
    if constexpr (requires { c.id; }) require(c.id > 0, "handles are positive");
  }
};

void check(const std::string& text, const std::optional<Bytes>& binary) {
  ParseResult r = parse_command(text, binary);
  require(r.command.has_value() != !r.error.empty(), "a message is a command or a refusal with a message");
  if (r.command) std::visit(CommandCheck{}, *r.command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  check(text, std::nullopt);
  check(text, Bytes(data, data + size / 2));
  return 0;
}
