#pragma once
// Where the window may go: it never leaves the interface's own origin, and only the user
// sends an address to the system browser.
#include <string_view>

namespace velko {

enum class NavigationDecision {
  Allow,           // stays in the window
  OpenExternally,  // handed to the system browser (http/https only)
  Refuse,          // dropped
};

struct NavigationRequest {
  std::string_view target_url;
  bool new_window = false;    // a request for a new window (target=_blank, window.open)
  bool user_gesture = false;  // the user's click or key press caused it, not a script or a frame
};

// `own_origin` is "scheme://host[:port]" of the interface.
NavigationDecision decide_navigation(const NavigationRequest& request, std::string_view own_origin);

}  // namespace velko
