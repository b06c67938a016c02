#include "core/navigation_policy.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(NavigationPolicy, KeepsTheWindowOnTheInterfaceOrigin) {
  using D = NavigationDecision;
  struct Case {
    const char* url;
    bool new_window;
    D expected;
  };
  const Case cases[] = {
      {"velko://localhost/", false, D::Allow},
      {"velko://localhost/library/playlists/42", false, D::Allow},
      {"about:blank", false, D::Allow},
      {"https://music.apple.com/song/1", false, D::OpenExternally},
      {"http://example.com/", false, D::OpenExternally},
      {"https://music.apple.com/song/1", true, D::OpenExternally},
      {"velko://localhost/u/someone", true, D::Refuse},
      {"velko://evil/", false, D::Refuse},
      {"mailto:someone@example.com", false, D::Refuse},
      {"file:///etc/passwd", false, D::Refuse},
      {"javascript:alert(1)", false, D::Refuse},
      {"data:text/html,hi", false, D::Refuse},
      {"about:blank", true, D::Refuse},
      {"", false, D::Refuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.url, "velko://localhost", c.new_window), c.expected)
        << c.url << " new_window=" << c.new_window;
  }
}

TEST(NavigationPolicy, DevelopmentOriginComparesPort) {
  EXPECT_EQ(decide_navigation("http://127.0.0.1:5173/home", "http://127.0.0.1:5173", false),
            NavigationDecision::Allow);
  EXPECT_EQ(decide_navigation("http://127.0.0.1:8787/home", "http://127.0.0.1:5173", false),
            NavigationDecision::OpenExternally);
}

}  // namespace
}  // namespace velko
