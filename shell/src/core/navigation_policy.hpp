#pragma once
// Where the window may go: it never leaves the interface's own origin.
#include <string_view>

namespace velko {

enum class NavigationDecision {
  Allow,           // stays in the window
  OpenExternally,  // handed to the system browser (http/https only)
  Refuse,          // dropped
};

// `own_origin` is "scheme://host[:port]" of the interface. `new_window` is true for
// requests to open a new window (target=_blank, window.open).
NavigationDecision decide_navigation(std::string_view target_url, std::string_view own_origin,
                                     bool new_window);

}  // namespace velko
