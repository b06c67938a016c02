// The names the service answers to and the origin its outgoing links use.
#include "api/host_rules.hpp"

#include "test_support.hpp"

namespace velko::test {
namespace {

// Starts from the shared test defaults, so cases differ only in bind address, port and what a test
// sets afterwards.
Settings boundTo(const std::string& bind, int port) {
  auto settings = TestService::defaultSettings();
  settings.bind = bind;
  settings.port = port;
  return settings;
}

// An empty host leaves the header out altogether instead of sending an empty one. localAddress is
// the address of this machine that the request arrived on, not the caller's.
Request withHost(const std::string& host, const std::string& localAddress = "") {
  auto request = Request::fromTarget("GET", "/api/session");
  if (!host.empty()) request.headers["host"] = host;
  request.localAddress = localAddress;
  return request;
}

TEST(HostRules, ALoopbackBindAnswersToItsLoopbackNamesOnItsPort) {
  auto settings = boundTo("127.0.0.1", 8787);
  settings.allowedOrigins = {"http://127.0.0.1:5173"};
  const HostRules rules(settings);
  // Case is ignored, but the port has to be written and has to match. The right port does not help
  // a foreign name, as rebind.example:8787 shows.
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1:8787", true},
      {"localhost:8787", true},
      {"LocalHost:8787", true},
      {"[::1]:8787", true},
      {"127.0.0.1:5173", true},
      {"127.0.0.1", false},
      {"127.0.0.1:8788", false},
      {"attacker.example", false},
      {"rebind.example:8787", false},
      {"localhost:8787@x", false},
      {"[::1]", false},
      {"127.0.0.1:", false},
      {"127.0.0.1:99999", false},
      {"local host:8787", false},
      {"[::1:8787", false},
  };
  for (const auto& [host, served] : cases) EXPECT_EQ(rules.servesHost(withHost(host)), served) << host;
  EXPECT_FALSE(rules.servesHost(withHost(""))) << "a request without Host";
}

TEST(HostRules, TheConfiguredPublicOriginAndTheArrivalAddressAreOwnNames) {
  auto settings = boundTo("0.0.0.0", 8787);
  settings.publicOrigin = "https://music.example";
  const HostRules rules(settings);
  EXPECT_TRUE(rules.servesHost(withHost("music.example")));
  // 443 is the default port of https, so both spellings name the same origin. With 8787 the public
  // name is refused, even though that is the bound port.
  EXPECT_TRUE(rules.servesHost(withHost("music.example:443")));
  EXPECT_FALSE(rules.servesHost(withHost("music.example:8787")));
  EXPECT_TRUE(rules.servesHost(withHost("localhost:8787")));
  EXPECT_TRUE(rules.servesHost(withHost("192.168.1.5:8787", "192.168.1.5")));
  // A dual-stack socket reports an IPv4 address in this mapped form, so it has to match the plain
  // 192.168.1.5.
  EXPECT_TRUE(rules.servesHost(withHost("192.168.1.5:8787", "::ffff:192.168.1.5")));
  EXPECT_FALSE(rules.servesHost(withHost("192.168.1.5:8787")));
  EXPECT_FALSE(rules.servesHost(withHost("192.168.1.5:8787", "192.168.1.6")));
}

TEST(HostRules, LinksLeaveFromThePublicOriginOrTheBoundAddress) {
  const std::pair<Settings, std::string> cases[] = {
      {boundTo("127.0.0.1", 8787), "http://127.0.0.1:8787"},
      {boundTo("::1", 9000), "http://[::1]:9000"},
      {boundTo("0.0.0.0", 8787), "http://127.0.0.1:8787"},
      {[] {
         auto settings = boundTo("127.0.0.1", 8787);
         settings.publicOrigin = "https://music.example/";
         return settings;
       }(),
       "https://music.example"},
  };
  for (const auto& [settings, origin] : cases) EXPECT_EQ(HostRules(settings).publicOrigin(), origin);
}

}  // namespace
}  // namespace velko::test
