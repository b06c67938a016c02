// The allow-list matcher and the content policy built from the same origins. A URL it allows
// is parsed by the HTTP stack (with the stack's own flags) to exactly an allowed origin, and an
// origin written into the policy never carries text that could end or extend a directive.
#include "core/allow_list.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/content_policy.hpp"
#include "fuzz_check.hpp"

namespace {

using velko::fuzz::require;

const velko::AllowList& configured() {
  static const velko::AllowList list(
      {"http://127.0.0.1:8787", "https://api.velko.music", "https://stream.velko.music:8443"});
  return list;
}

bool is_listed(const velko::Origin& origin) {
  const auto& origins = configured().origins();
  return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

std::string lowered(const char* text) {
  gchar* low = g_ascii_strdown(text ? text : "", -1);
  std::string out(low);
  g_free(low);
  return out;
}

// What the HTTP stack will connect to, parsed independently of the matcher.
void check_as_sent(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), nullptr);
  require(uri != nullptr, "an allowed URL parses for the HTTP stack");
  velko::Origin origin;
  origin.scheme = lowered(g_uri_get_scheme(uri));
  origin.host = lowered(g_uri_get_host(uri));
  int port = g_uri_get_port(uri);
  origin.port = port > 0 ? port : velko::default_port_for_scheme(origin.scheme);
  require(g_uri_get_user(uri) == nullptr, "an allowed URL carries no user");
  g_uri_unref(uri);
  require(is_listed(origin), "the HTTP stack connects to an allowed origin");
}

void check_policy_source(const std::string& text) {
  auto parsed = velko::parse_url(text);
  if (!parsed) return;
  auto source = velko::policy_source(parsed->origin);
  std::string policy = velko::content_security_policy({{parsed->origin}, {parsed->origin}});
  require(std::count(policy.begin(), policy.end(), ';') == 11, "the policy keeps its twelve directives");
  if (!source) return;
  require(source->find_first_of("; ,'\"\t\r\n\\") == std::string::npos,
          "a policy source holds no separator or quote");
  require(policy.find(" " + *source + " ") != std::string::npos, "a nameable origin is named");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string url(reinterpret_cast<const char*>(data), size);
  if (url.find('\0') != std::string::npos) {
    require(!configured().allows(url) && !configured().allows_websocket(url), "a NUL byte is never allowed");
    return 0;
  }
  if (configured().allows(url)) check_as_sent(url);
  if (configured().allows_websocket(url)) {
    auto handshake = velko::websocket_handshake_url(url);
    require(handshake.has_value(), "an allowed socket URL has a handshake address");
    check_as_sent(*handshake);
  }
  check_policy_source(url);
  return 0;
}
