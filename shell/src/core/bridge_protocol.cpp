/*
 * Turns the text of one bridge message into a typed command or a refusal. parse_command reads the
 * JSON, picks a parser by the "cmd" name, and that parser pulls out its fields through the small
 * argument helpers. The first bad field throws out of the helpers and is caught again in
 * parse_command, which puts the command's name before the reason. Bytes sent beside the text
 * matter to fetch and ws_send alone, where they replace the "data" field.
 */
#include "core/bridge_protocol.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "core/forbidden_headers.hpp"

namespace velko::bridge {
namespace {

using nlohmann::json;

// Not a std::exception, and caught by its own handler in parse_command, so the helpers that call
// fail must run inside that try block.
struct BadMessage {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw BadMessage{std::move(message)}; }

// An absent field and an explicit null look the same to callers, as both give a null value. The
// result is a reference into obj or to the static null, so it must not outlive obj.
const json& member(const json& obj, const char* name) {
  static const json kNull;
  auto it = obj.find(name);
  return it == obj.end() ? kNull : *it;
}

std::uint64_t handle_arg(const json& msg, const char* name) {
  const json& v = member(msg, name);
  if (!v.is_number_integer() && !v.is_number_unsigned())
    fail(std::string(name) + " must be a positive integer");
  // An unsigned value above the signed range turns negative here: 18446744073709551615 reads as -1
  // and is refused. Accepted handles therefore run from 1 to 2^63 - 1. A number written as 1.0 is
  // a float and fails the check above.
  if (v.is_number_integer() && v.get<std::int64_t>() <= 0)
    fail(std::string(name) + " must be a positive integer");
  return v.get<std::uint64_t>();
}

// Works like handle_arg except that zero passes.
std::uint64_t count_arg(const json& msg, const char* name) {
  const json& v = member(msg, name);
  if (!v.is_number_integer() && !v.is_number_unsigned())
    fail(std::string(name) + " must be a whole number of bytes");
  if (v.is_number_integer() && v.get<std::int64_t>() < 0) fail(std::string(name) + " must not be negative");
  return v.get<std::uint64_t>();
}

std::string string_arg(const json& obj, const char* name) {
  const json& v = member(obj, name);
  if (!v.is_string()) fail(std::string(name) + " must be a string");
  return v.get<std::string>();
}

Bytes byte_list(const json& v, const char* name) {
  Bytes out;
  if (v.is_null()) return out;
  if (!v.is_array()) fail(std::string(name) + " must be a list of byte values or null");
  out.reserve(v.size());
  for (const auto& b : v) {
    if (!b.is_number_integer() && !b.is_number_unsigned()) fail(std::string(name) + " must hold byte values");
    // Values too large for the signed type wrap to negative ones, so they cannot slip into 0 to
    // 255.
    auto n = b.get<std::int64_t>();
    if (n < 0 || n > 255) fail(std::string(name) + " must hold byte values");
    out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

// Milliseconds, checked against the range of the timer that will wait for them before any
// conversion (a double outside the target type's range has no defined conversion). Absent or
// null: none.
std::optional<std::uint64_t> timeout_ms(const json& config, const char* name) {
  const json& timeout = member(config, name);
  if (timeout.is_null()) return std::nullopt;
  constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
  const std::string range =
      std::string(name) + " must be a number of milliseconds from 0 to " + std::to_string(kMax);
  if (!timeout.is_number()) fail(range);
  double ms = timeout.get<double>();  // exact for every integer in range
  // Stated as "not in range" so that a NaN, for which both comparisons are false, would be refused
  // too.
  if (!(ms >= 0 && ms <= kMax)) fail(range);
  // Fractions are cut off: 1500.7 becomes 1500, and 0.5 becomes 0, which is still a set timeout
  // and not an absent one.
  return static_cast<std::uint64_t>(ms);
}

FetchCommand parse_fetch(const json& msg, const std::optional<Bytes>& binary) {
  const json& config = member(msg, "clientConfig");
  if (!config.is_object()) fail("clientConfig must be an object");
  FetchCommand cmd;
  // A missing or null method means GET; any other value that is not a string is refused.
  cmd.method = member(config, "method").is_null() ? "GET" : string_arg(config, "method");
  if (!is_http_token(cmd.method)) fail("method is not a valid HTTP method");
  if (is_forbidden_method(cmd.method)) fail("method not allowed: " + cmd.method);
  cmd.url = string_arg(config, "url");

  const json& headers = member(config, "headers");
  if (!headers.is_null()) {
    if (!headers.is_array()) fail("headers must be a list of [name, value] pairs");
    for (const auto& pair : headers) {
      // The size is tested before the elements, because indexing a constant array past its end is
      // undefined.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        fail("headers must be a list of [name, value] pairs");
      }
      std::string name = pair[0].get<std::string>();
      std::string value = pair[1].get<std::string>();
      if (!is_http_token(name)) fail("invalid header name: " + name);
      if (!is_header_value_safe(value)) fail("invalid value for header " + name);
      if (is_forbidden_request_header(name, value)) fail("header not allowed: " + name);
      // Repeated names are kept as separate pairs in the order given.
      cmd.headers.emplace_back(std::move(name), std::move(value));
    }
  }

  // Bytes that came beside the text win even when empty, and "data" is then not looked at, so a
  // malformed list there goes unnoticed.
  cmd.body = binary ? *binary : byte_list(member(config, "data"), "data");

  const json& redirects = member(config, "maxRedirections");
  if (!redirects.is_null()) {
    if (!redirects.is_number_integer() && !redirects.is_number_unsigned())
      fail("maxRedirections must be a number");
    auto n = redirects.get<std::int64_t>();
    if (n < 0 || n > 1000) fail("maxRedirections must be between 0 and 1000");
    // The range check above makes this narrowing exact.
    cmd.max_redirections = static_cast<std::uint32_t>(n);
  }
  cmd.connect_timeout_ms = timeout_ms(config, "connectTimeout");
  cmd.answer_timeout_ms = timeout_ms(config, "answerTimeout");
  cmd.idle_timeout_ms = timeout_ms(config, "idleTimeout");
  const json& proxy = member(config, "proxy");
  if (!proxy.is_null()) fail("proxy settings are not supported");
  const json& danger = member(config, "danger");
  // Null and false both mean that nothing is asked for; true, an object or any other value is
  // refused. The proxy field above accepts null alone.
  if (!danger.is_null() && !(danger.is_boolean() && !danger.get<bool>())) {
    fail("danger settings are not supported");
  }
  return cmd;
}

// One protocol given as a string is checked exactly as each one of a list.
std::string protocol_token(const json& p) {
  if (!p.is_string() || !is_http_token(p.get<std::string>())) fail("protocols must be tokens");
  return p.get<std::string>();
}

WsOpenCommand parse_ws_open(const json& msg) {
  WsOpenCommand cmd;
  cmd.url = string_arg(msg, "url");
  // An absent field or an empty list leaves no protocols, and "chat" gives the same result as
  // ["chat"].
  const json& protocols = member(msg, "protocols");
  if (protocols.is_string()) {
    cmd.protocols.push_back(protocol_token(protocols));
  } else if (protocols.is_array()) {
    for (const auto& p : protocols) cmd.protocols.push_back(protocol_token(p));
  } else if (!protocols.is_null()) {
    fail("protocols must be a string or a list of strings");
  }
  return cmd;
}

WsSendCommand parse_ws_send(const json& msg, const std::optional<Bytes>& binary) {
  // The handle is read first, so a bad id is refused whichever form the data takes.
  WsSendCommand cmd{handle_arg(msg, "id"), false, {}, {}};
  if (binary) {
    cmd.binary = true;
    cmd.data = *binary;
    return cmd;
  }
  const json& data = member(msg, "data");
  if (data.is_string()) {
    cmd.text = data.get<std::string>();
  } else if (data.is_array()) {
    cmd.binary = true;
    cmd.data = byte_list(data, "data");
  } else {
    fail("data must be text or bytes");
  }
  return cmd;
}

WsCloseCommand parse_ws_close(const json& msg) {
  WsCloseCommand cmd{handle_arg(msg, "id"), 1000, {}};
  const json& code = member(msg, "code");
  if (!code.is_null()) {
    if (!code.is_number_integer()) fail("code must be an integer");
    auto n = code.get<std::int64_t>();
    // 1000, 3000 and 4999 pass, 1001 and 5000 do not; what passes fits the 16-bit field.
    if (n != 1000 && (n < 3000 || n > 4999)) fail("code must be 1000 or between 3000 and 4999");
    cmd.code = static_cast<std::uint16_t>(n);
  }
  const json& reason = member(msg, "reason");
  if (!reason.is_null()) {
    // The size counts UTF-8 bytes, not characters: 62 two-byte letters make 124 and are refused. A
    // WebSocket control frame holds 125 bytes, two of them taken by the close code.
    if (!reason.is_string() || reason.get<std::string>().size() > 123)
      fail("reason must be text of at most 123 bytes");
    cmd.reason = reason.get<std::string>();
  }
  return cmd;
}

}  // namespace

bool is_http_token(std::string_view text) {
  if (text.empty()) return false;
  static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
  for (char c : text) {
    // Plain ranges keep the test independent of the locale, and bytes outside ASCII fail it.
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && kExtra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool is_header_value_safe(std::string_view text) {
  // The length of 3 is spelled out because a view made from the bare literal would stop before the
  // NUL and leave it unchecked.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

ParseResult parse_command(const std::string& text, const std::optional<Bytes>& binary) {
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests; this call sits outside the try block.
  json msg = json::parse(text, nullptr, false);
  if (msg.is_discarded() || !msg.is_object())
    return {std::nullopt, "malformed bridge message: expected an object"};
  const json& cmd = member(msg, "cmd");
  if (!cmd.is_string()) return {std::nullopt, "malformed bridge message: cmd must be a string"};
  std::string name = cmd.get<std::string>();
  try {
    if (name == "fetch") return {parse_fetch(msg, binary), {}};
    if (name == "fetch_send") return {FetchSendCommand{handle_arg(msg, "rid")}, {}};
    if (name == "fetch_read_body") return {FetchReadBodyCommand{handle_arg(msg, "rid")}, {}};
    if (name == "fetch_cancel") return {FetchCancelCommand{handle_arg(msg, "rid")}, {}};
    if (name == "fetch_cancel_body") return {FetchCancelBodyCommand{handle_arg(msg, "rid")}, {}};
    if (name == "fetch_body_taken")
      return {FetchBodyTakenCommand{handle_arg(msg, "rid"), count_arg(msg, "bytes")}, {}};
    if (name == "ws_open") return {parse_ws_open(msg), {}};
    if (name == "ws_next_event") return {WsNextEventCommand{handle_arg(msg, "id")}, {}};
    if (name == "ws_send") return {parse_ws_send(msg, binary), {}};
    if (name == "ws_close") return {parse_ws_close(msg), {}};
  } catch (const BadMessage& bad) {
    return {std::nullopt, name + ": " + bad.message};
  } catch (const json::exception& e) {
    return {std::nullopt, name + ": " + e.what()};
  }
  return {std::nullopt, "unknown command: " + name};
}

}  // namespace velko::bridge
