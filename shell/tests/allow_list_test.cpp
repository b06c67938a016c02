/*
 * Checks which URLs a list of origins admits and how each origin is turned into a pattern. A test
 * builds a list, reads patterns() for the normalised form, then asks allows() about HTTP URLs or
 * allows_websocket() about socket URLs. Scheme, host and port must all match, so one difference is
 * enough to refuse. websocket_handshake_url() is tested here as well, because it rewrites a socket
 * URL into the HTTP form that the listed origins use.
 */
#include "core/allow_list.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

// No origin names a port, so tests using this list rely on the https default of 443.
AllowList production() {
  return AllowList(
      {"https://api.velko.music", "https://uploads.storage.example", "https://stream.velko.music"});
}

TEST(AllowList, HasExactlyOnePatternPerOrigin) {
  auto list = production();
  ASSERT_EQ(list.patterns().size(), 3u);
  // Patterns keep the order of the constructor's list, and a port that is not the scheme's default
  // stays in the pattern.
  EXPECT_EQ(list.patterns()[0], "https://api.velko.music/*");
  EXPECT_EQ(AllowList({"http://127.0.0.1:8787"}).patterns()[0], "http://127.0.0.1:8787/*");
}

TEST(AllowList, AllowsAnyPathOnAnAllowedOrigin) {
  auto list = production();
  // Host case, an explicit :443 and a missing path make no difference. An encoded slash is fine in
  // the path, although the refusal test rejects one in the host.
  const char* allowed[] = {
      "https://api.velko.music/api/session",    "https://api.velko.music",
      "https://API.Velko.Music/x?y=1#z",        "https://api.velko.music:443/explicit-default-port",
      "https://stream.velko.music/media/a.mp3", "https://uploads.storage.example/bucket/key?X-Sig=abc",
      "https://api.velko.music/a%2fb",
  };
  for (const char* url : allowed) EXPECT_TRUE(list.allows(url)) << url;
}

TEST(AllowList, RefusesHostileUrls) {
  auto list = production();
  const char* refused[] = {
      "http://api.velko.music/api",         // other scheme
      "https://api.velko.music:8443/api",   // other port
      "https://api.velko.music.evil.com/",  // look-alike suffix
      "https://evilapi.velko.music/",       // look-alike prefix
      "https://velko.music/",               // parent domain
      "https://api.velko.music./",          // trailing dot
      "https://api.velko.music@evil.com/",  // userinfo trick: host is evil.com
      "https://evil.com@api.velko.music/",  // credentials are refused too
      "https://user:pw@api.velko.music/",
      "https://evil.com%2f@api.velko.music/",
      "https://api.velko.music%2f.evil.com/",  // encoded slash in host
      "https://api.velko.music\\.evil.com/",   // backslash
      "https://evil.com\\@api.velko.music/",
      "https://api.velko.music%00.evil.com/",
      "ftp://api.velko.music/",
      "wss://api.velko.music/ws",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "/api/session",           // relative
      "//api.velko.music/api",  // scheme-relative
      "",
      "not a url",
      "https://",
      "https://[::1]/",
  };
  for (const char* url : refused) EXPECT_FALSE(list.allows(url)) << url;
}

TEST(AllowList, ComparesPortsExactlyOnLoopback) {
  // The same origin given three times must match just as if it were given once.
  AllowList list({"http://127.0.0.1:8787", "http://127.0.0.1:8787", "http://127.0.0.1:8787"});
  EXPECT_TRUE(list.allows("http://127.0.0.1:8787/api/session"));
  const char* refused[] = {"http://127.0.0.1/api",       "http://127.0.0.1:8788/api",
                           "https://127.0.0.1:8787/api", "http://localhost:8787/api",
                           "http://127.0.0.2:8787/",     "http://2130706433:8787/",
                           "http://0x7f.0.0.1:8787/"};
  for (const char* url : refused) EXPECT_FALSE(list.allows(url)) << url;
}

TEST(AllowList, WebSocketsMapToTheirHttpOrigin) {
  AllowList list({"http://127.0.0.1:8787", "https://api.velko.music", "https://stream.velko.music"});
  EXPECT_TRUE(list.allows_websocket("ws://127.0.0.1:8787/ws"));
  EXPECT_TRUE(list.allows_websocket("wss://api.velko.music/ws"));
  // wss maps to https, and this port is listed for http only.
  EXPECT_FALSE(list.allows_websocket("wss://127.0.0.1:8787/ws"));
  EXPECT_FALSE(list.allows_websocket("ws://api.velko.music/ws"));
  EXPECT_FALSE(list.allows_websocket("https://api.velko.music/ws"));
  EXPECT_FALSE(list.allows_websocket("wss://evil.com/ws"));
}

TEST(AllowList, ASocketsHandshakeGoesToTheAddressTheListChecked) {
  struct Case {
    const char* url;
    std::optional<std::string> handshake;
  };
  // Only the scheme changes, in either letter case, while host, port, path and query are kept. An
  // http(s) URL or a single slash after the scheme gives no address.
  const Case cases[] = {
      {"ws://127.0.0.1:8787/ws", "http://127.0.0.1:8787/ws"},
      {"WSS://api.velko.music/ws?x=1", "https://api.velko.music/ws?x=1"},
      {"https://api.velko.music/ws", std::nullopt},
      {"ws:/127.0.0.1:8787/ws", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(websocket_handshake_url(c.url), c.handshake) << c.url;
  AllowList list({"http://127.0.0.1:8787"});
  EXPECT_TRUE(list.allows_websocket("WS://127.0.0.1:8787/ws"));
}

TEST(AllowList, DropsOriginsThatDoNotParse) {
  // A bad origin is skipped without spoiling the others, and user info is enough to make an origin
  // bad.
  AllowList list({"not a url", "https://user@api.velko.music", "https://ok.example"});
  ASSERT_EQ(list.patterns().size(), 1u);
  EXPECT_TRUE(list.allows("https://ok.example/"));
}

}  // namespace
}  // namespace velko
