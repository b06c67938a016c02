/*
 * Covers the pure text handling underneath request dispatch: matching a method and path to a route
 * entry, percent-decoding, query parsing, and reading and writing cookies. A small table of
 * integer entries stands in for real handlers, so a lookup can be checked by number. No service is
 * started.
 */
#include "core/router.hpp"

#include <gtest/gtest.h>

#include "core/cookies.hpp"
#include "core/url.hpp"

namespace velko {
namespace {

// A {name} part captures one path segment, while {*key} captures the rest of the path, slashes
// included.
RouteTable<int> sampleTable() {
  RouteTable<int> table;
  table.add("GET", "/api/session", 1);
  table.add("POST", "/api/logout", 2);
  table.add("GET", "/api/users/{username}", 3);
  table.add("POST", "/api/users/{username}/follow", 4);
  table.add("GET", "/media/{*key}", 5);
  return table;
}

TEST(RouteTable, MatchesMethodAndPatternAndDecodesParameters) {
  struct Case {
    const char* method;
    const char* path;
    LookupOutcome outcome;
    int entry;
    const char* param;
    const char* value;
  };
  // HEAD is served by the GET route and a trailing slash is ignored. An encoded slash stays inside
  // its segment: a%2Fb matches {username} and only then reads a/b. An invalid escape such as %zz
  // gives NotFound, as does /media with nothing for the wildcard to capture.
  const Case cases[] = {
      {"GET", "/api/session", LookupOutcome::Found, 1, nullptr, nullptr},
      {"HEAD", "/api/session", LookupOutcome::Found, 1, nullptr, nullptr},
      {"GET", "/api/session/", LookupOutcome::Found, 1, nullptr, nullptr},
      {"POST", "/api/session", LookupOutcome::MethodNotAllowed, 0, nullptr, nullptr},
      {"GET", "/api/sessions", LookupOutcome::NotFound, 0, nullptr, nullptr},
      {"GET", "/api/users/a%20b", LookupOutcome::Found, 3, "username", "a b"},
      {"GET", "/api/users/a%2Fb", LookupOutcome::Found, 3, "username", "a/b"},
      {"POST", "/api/users/x/follow", LookupOutcome::Found, 4, "username", "x"},
      {"GET", "/api/users/x/follow", LookupOutcome::MethodNotAllowed, 0, nullptr, nullptr},
      {"GET", "/api/users/%zz", LookupOutcome::NotFound, 0, nullptr, nullptr},
      {"GET", "/media/avatars/u1/a.jpg", LookupOutcome::Found, 5, "key", "avatars/u1/a.jpg"},
      {"GET", "/media", LookupOutcome::NotFound, 0, nullptr, nullptr},
  };
  const auto table = sampleTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    auto lookup = table.lookup(c.method, c.path);
    EXPECT_EQ(lookup.outcome, c.outcome);
    if (c.outcome == LookupOutcome::Found) {
      // Stops the test before the pointer is dereferenced on the next line.
      ASSERT_NE(lookup.entry, nullptr);
      EXPECT_EQ(*lookup.entry, c.entry);
    }
    if (c.param) EXPECT_EQ(lookup.params.at(c.param), c.value);
  }
}

TEST(RouteTable, MethodNotAllowedListsTheMethodsThatWouldMatch) {
  const auto lookup = sampleTable().lookup("DELETE", "/api/session");
  // HEAD is listed although only GET was registered, in step with lookup accepting it.
  EXPECT_EQ(lookup.allowed, (std::set<std::string>{"GET", "HEAD"}));
}

TEST(Url, PercentDecodingAndQueryParsing) {
  // A plus sign stays as it is unless the second argument asks for it to become a space. Cut-off
  // or non-hex escapes give no value at all.
  EXPECT_EQ(percentDecode("a%20b+c"), "a b+c");
  EXPECT_EQ(percentDecode("a%20b+c", true), "a b c");
  EXPECT_EQ(percentDecode("%"), std::nullopt);
  EXPECT_EQ(percentDecode("%4"), std::nullopt);
  EXPECT_EQ(percentDecode("%g1"), std::nullopt);
  // The first x wins, a flag without an equals sign gets an empty value, and pairs with an empty
  // name or an undecodable value are dropped.
  const auto query = parseQuery("to=a%40b.c&x=1&x=2&=skip&flag&bad=%zz");
  EXPECT_EQ(query.at("to"), "a@b.c");
  EXPECT_EQ(query.at("x"), "1");
  EXPECT_EQ(query.at("flag"), "");
  EXPECT_EQ(query.count("bad"), 0u);
  EXPECT_EQ(query.count(""), 0u);
}

TEST(Cookies, ParsesHeaderAndFormatsAttributes) {
  // Spaces around a pair and quotes around a value are removed, a part without an equals sign is
  // skipped, and the first of two equal names wins.
  const auto cookies = parseCookies(" velko_session=abc ; csrfToken=\"t1\"; broken; velko_session=second");
  EXPECT_EQ(cookies.at("velko_session"), "abc");
  EXPECT_EQ(cookies.at("csrfToken"), "t1");
  EXPECT_EQ(cookies.count("broken"), 0u);

  EXPECT_EQ(formatSetCookie({"velko_session", "v", true, false, 60}),
            "velko_session=v; Path=/; SameSite=Lax; Max-Age=60; HttpOnly");
  EXPECT_EQ(formatSetCookie({"csrfToken", "t", false, true, std::nullopt}),
            "csrfToken=t; Path=/; SameSite=Lax; Secure");
}

}  // namespace
}  // namespace velko
