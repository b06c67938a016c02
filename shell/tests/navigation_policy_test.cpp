/*
 * Feeds tables of navigation requests to the policy and compares its decisions. The window may
 * move within its own origin or to about:blank, a web address goes to the system browser only
 * after a user gesture, and the other requests listed are refused.
 */
#include "core/navigation_policy.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

using D = NavigationDecision;

// One row of a table: the request's three inputs and the decision they should lead to.
struct Case {
  const char* url;
  bool new_window;
  bool user_gesture;
  D expected;
};

// Checks the half-open range from begin to end, and prints the inputs of a row that fails so it
// can be found in the table.
void expect_decisions(const Case* begin, const Case* end, std::string_view own_origin) {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(decide_navigation({c->url, c->new_window, c->user_gesture}, own_origin), c->expected)
        << c->url << " new_window=" << c->new_window << " user_gesture=" << c->user_gesture;
  }
}

TEST(NavigationPolicy, KeepsTheWindowOnTheInterfaceOrigin) {
  const Case cases[] = {
      {"velko://localhost/", false, false, D::Allow},
      {"velko://localhost/library/playlists/42", false, false, D::Allow},
      {"velko://localhost/library/playlists/42", false, true, D::Allow},
      {"about:blank", false, false, D::Allow},
      {"velko://localhost/u/someone", true, true, D::Refuse},
      {"velko://evil/", false, true, D::Refuse},
      {"mailto:someone@example.com", false, true, D::Refuse},
      {"file:///etc/passwd", false, true, D::Refuse},
      {"javascript:alert(1)", false, true, D::Refuse},
      {"data:text/html,hi", false, true, D::Refuse},
      {"about:blank", true, true, D::Refuse},
      {"", false, true, D::Refuse},
  };
  expect_decisions(std::begin(cases), std::end(cases), "velko://localhost");
}

TEST(NavigationPolicy, OnlyTheUsersClickOpensTheSystemBrowser) {
  const Case cases[] = {
      // A link or a new window the user asked for.
      {"https://music.apple.com/song/1", false, true, D::OpenExternally},
      {"http://example.com/", false, true, D::OpenExternally},
      {"https://music.apple.com/song/1", true, true, D::OpenExternally},
      // The same addresses reached by script (location.assign, window.open) or by a frame.
      {"https://music.apple.com/song/1", false, false, D::Refuse},
      {"http://example.com/", false, false, D::Refuse},
      {"https://music.apple.com/song/1", true, false, D::Refuse},
  };
  expect_decisions(std::begin(cases), std::end(cases), "velko://localhost");
}

TEST(NavigationPolicy, DevelopmentOriginComparesPort) {
  // Host and scheme match in all three rows, so only the port decides. Port 8787 counts as a
  // foreign web address and follows the gesture rule.
  const Case cases[] = {
      {"http://127.0.0.1:5173/home", false, false, D::Allow},
      {"http://127.0.0.1:8787/home", false, true, D::OpenExternally},
      {"http://127.0.0.1:8787/home", false, false, D::Refuse},
  };
  expect_decisions(std::begin(cases), std::end(cases), "http://127.0.0.1:5173");
}

}  // namespace
}  // namespace velko
