#include "core/navigation_policy.hpp"

#include "core/origin.hpp"

namespace velko {

NavigationDecision decide_navigation(std::string_view target_url, std::string_view own_origin,
                                     bool new_window) {
  // Frames the page creates itself start empty; they keep the page's origin.
  if (!new_window && (target_url == "about:blank" || target_url == "about:srcdoc")) {
    return NavigationDecision::Allow;
  }
  auto target = parse_url(target_url);
  auto own = parse_url(own_origin);
  if (!target || !own) return NavigationDecision::Refuse;
  bool external_scheme = target->origin.scheme == "http" || target->origin.scheme == "https";
  if (target->origin == own->origin && !target->has_userinfo) {
    return new_window ? NavigationDecision::Refuse : NavigationDecision::Allow;
  }
  return external_scheme ? NavigationDecision::OpenExternally : NavigationDecision::Refuse;
}

}  // namespace velko
