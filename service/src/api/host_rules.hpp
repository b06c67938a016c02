#pragma once
// The names this service answers to. A request whose Host is not one of them is refused: a page
// of another site that resolves its own name to this address (DNS rebinding) sends its own name
// as Host, and links built from a forged Host would point elsewhere.
//
// Own names, each with the bound port unless it carries its own:
//   - the bound address; with a loopback or wildcard bind also 127.0.0.1, localhost and [::1]
//   - the address literal the connection arrived on (set by the network layer)
//   - the host of the configured public origin and of every accepted extra browser origin
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/http_types.hpp"
#include "core/settings.hpp"

namespace velko {

struct Authority {
  std::string host;  // lower case; an IPv6 literal in brackets
  int port = 0;
  std::string text() const { return host + ":" + std::to_string(port); }
};

// "host[:port]" as a Host header carries it (`defaultPort` when it names none); none when it is
// not a valid host.
std::optional<Authority> parseAuthority(const std::string& text, int defaultPort);
// The authority of an origin such as "https://music.example" (default ports by scheme).
std::optional<Authority> originAuthority(const std::string& origin);

class HostRules {
 public:
  explicit HostRules(const Settings& settings);

  bool servesHost(const Request& request) const;
  // Scheme and host under which the request reached the service (the configured public origin
  // when there is one); only for requests whose Host is served.
  std::string originOf(const Request& request) const;
  // The origin of links that leave the service, such as mail: the configured public origin,
  // else the bound address.
  const std::string& publicOrigin() const { return publicOrigin_; }
  // True when the request carries a browser Origin that is neither this service's own nor one of
  // the accepted extra origins. A missing Origin is not foreign.
  bool isForeignOrigin(const Request& request) const;

 private:
  int port_;
  bool configuredOrigin_;
  std::string publicOrigin_;
  std::vector<std::string> extraOrigins_;
  std::set<std::string> names_;  // Authority::text() of every own name
};

}  // namespace velko
