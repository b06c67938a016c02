/*
 * Decides which Host headers the service answers to, which origin its links carry and which
 * browser origins count as foreign. The constructor reduces the bind address, the public origin
 * and the extra origins to a set of lower-case "host:port" strings. Request hosts pass through the
 * same parser, so both sides compare in one form. servesHost is meant to run before originOf,
 * which copies the Host header into its result.
 */
#include "api/host_rules.hpp"

#include <algorithm>
#include <charconv>

namespace velko {

namespace {
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
// Marks a Host header that named no port; portNumber refuses 0, so no written port can be mistaken
// for it.
constexpr int kNoPort = 0;
const char* const kLoopbackNames[] = {"127.0.0.1", "localhost", "[::1]"};

// Upper case is missing on purpose: parseAuthority lowers its text before testing it.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// Only filters characters, without checking that the literal is a well-formed address.
bool isAddressLiteralCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.';
}

// The whole text must be a number from 1 to 65535. "8080" passes; "80x" fails because parsing
// stops before the end, and "-1" parses but falls below 1.
std::optional<int> portNumber(const std::string& text) {
  int port = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, port);
  if (text.empty() || text.size() > 5 || error != std::errc() || ptr != end || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// An empty bind setting counts as listening on every address, like the two explicit forms.
bool isWildcard(const std::string& address) {
  return address.empty() || address == "0.0.0.0" || address == "::";
}

bool isLoopback(const std::string& address) {
  return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

// An address as a URL host: IPv6 in brackets, IPv4-mapped IPv6 as plain IPv4.
std::string asUrlHost(std::string address) {
  if (address.rfind("::ffff:", 0) == 0 && address.find('.') != std::string::npos) address.erase(0, 7);
  if (address.find(':') != std::string::npos) return "[" + address + "]";
  return address;
}

std::string trimTrailingSlash(std::string origin) {
  while (!origin.empty() && origin.back() == '/') origin.pop_back();
  return origin;
}
}  // namespace

// Splits the text into host and remainder, then reads the remainder as a port: "[::1]:8080" gives
// host "[::1]" and port 8080. Brackets stay in the host so that text() can be compared directly.
std::optional<Authority> parseAuthority(const std::string& raw, int defaultPort) {
  const auto text = toLower(raw);
  Authority authority;
  std::string rest;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    // A closing bracket at index 1 means "[]", an empty literal, which is refused.
    if (close == std::string::npos || close < 2) return std::nullopt;
    const auto literal = text.substr(1, close - 1);
    if (!std::all_of(literal.begin(), literal.end(), isAddressLiteralCharacter)) return std::nullopt;
    authority.host = text.substr(0, close + 1);
    rest = text.substr(close + 1);
  } else {
    // Cuts at the first colon, so an unbracketed "::1" leaves an empty host and is refused.
    const auto colon = text.find(':');
    authority.host = text.substr(0, colon);
    rest = colon == std::string::npos ? "" : text.substr(colon);
    if (authority.host.empty() || !std::all_of(authority.host.begin(), authority.host.end(), isNameCharacter))
      return std::nullopt;
  }
  if (rest.empty()) {
    authority.port = defaultPort;
  } else {
    // After a closing bracket only a port may follow; "[::1]x" is refused here.
    if (rest.front() != ':') return std::nullopt;
    auto port = portNumber(rest.substr(1));
    if (!port) return std::nullopt;
    authority.port = *port;
  }
  return authority;
}

std::optional<Authority> originAuthority(const std::string& origin) {
  const auto lower = toLower(origin);
  int defaultPort = 0;
  std::string rest;
  if (lower.rfind("http://", 0) == 0) {
    defaultPort = kHttpPort;
    rest = lower.substr(7);
  } else if (lower.rfind("https://", 0) == 0) {
    defaultPort = kHttpsPort;
    rest = lower.substr(8);
  } else {
    return std::nullopt;
  }
  return parseAuthority(rest.substr(0, rest.find('/')), defaultPort);
}

HostRules::HostRules(const Settings& settings)
    : port_(settings.port),
      configuredOrigin_(!settings.publicOrigin.empty()),
      extraOrigins_(settings.allowedOrigins) {
  // Text that does not parse as an authority adds no name and raises no error.
  const auto addName = [this](const std::string& host, int port) {
    if (auto authority = parseAuthority(host, port)) names_.insert(authority->text());
  };
  // A wildcard is not a name a client can use, so it adds the loopback names instead; a loopback
  // bind adds both itself and those names.
  if (!isWildcard(settings.bind)) addName(asUrlHost(settings.bind), port_);
  if (isWildcard(settings.bind) || isLoopback(settings.bind))
    for (const char* name : kLoopbackNames) addName(name, port_);

  if (configuredOrigin_) {
    // Browsers send Origin without a trailing slash, so it is removed for the exact comparison in
    // isForeignOrigin.
    publicOrigin_ = trimTrailingSlash(settings.publicOrigin);
  } else {
    // Links need a reachable host, so a wildcard bind is replaced by the loopback address of its
    // family.
    const auto host = settings.bind == "::"       ? std::string("[::1]")
                      : isWildcard(settings.bind) ? std::string("127.0.0.1")
                                                  : asUrlHost(settings.bind);
    publicOrigin_ = "http://" + host + ":" + std::to_string(port_);
  }
  for (const auto& origin : extraOrigins_)
    if (auto authority = originAuthority(origin)) names_.insert(authority->text());
  if (auto authority = originAuthority(publicOrigin_)) names_.insert(authority->text());
}

// A missing or malformed Host is refused. "music.example" without a port is served when the set
// holds it with port 80 or 443.
bool HostRules::servesHost(const Request& request) const {
  if (!request.hasHeader("host")) return false;
  auto authority = parseAuthority(request.header("host"), kNoPort);
  if (!authority) return false;
  // Without a port the client used its scheme's default, which a proxy in front may have changed.
  const bool named = authority->port != kNoPort
                         ? names_.count(authority->text()) > 0
                         : names_.count(authority->host + ":" + std::to_string(kHttpPort)) ||
                               names_.count(authority->host + ":" + std::to_string(kHttpsPort));
  if (named) return true;
  // The address literal the connection arrived on is never a name that DNS rebinding hands out.
  return !request.localAddress.empty() && authority->port == port_ &&
         authority->host == toLower(asUrlHost(request.localAddress));
}

std::string HostRules::originOf(const Request& request) const {
  // A configured origin wins over whatever the client sent; the Host header is used only when none
  // is configured.
  if (configuredOrigin_ || !request.hasHeader("host")) return publicOrigin_;
  return std::string(request.https ? "https://" : "http://") + request.header("host");
}

// Origins are compared as whole strings, so scheme and port count as well as the host.
bool HostRules::isForeignOrigin(const Request& request) const {
  if (!request.hasHeader("origin")) return false;
  const auto origin = request.header("origin");
  if (origin == originOf(request) || origin == publicOrigin_) return false;
  return std::find(extraOrigins_.begin(), extraOrigins_.end(), origin) == extraOrigins_.end();
}

}  // namespace velko
