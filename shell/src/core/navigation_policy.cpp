#include "core/navigation_policy.hpp"

#include "core/origin.hpp"

namespace velko {

NavigationDecision decide_navigation(const NavigationRequest& request, std::string_view own_origin) {
  // Frames the page creates itself start empty; they keep the page's origin.
  if (!request.new_window && (request.target_url == "about:blank" || request.target_url == "about:srcdoc")) {
    return NavigationDecision::Allow;
  }
  auto target = parse_url(request.target_url);
  auto own = parse_url(own_origin);
  if (!target || !own) return NavigationDecision::Refuse;
  if (target->origin == own->origin && !target->has_userinfo) {
    return request.new_window ? NavigationDecision::Refuse : NavigationDecision::Allow;
  }
  // A script, a frame or a redirect may not open the system browser on its own.
  bool external_scheme = target->origin.scheme == "http" || target->origin.scheme == "https";
  return external_scheme && request.user_gesture ? NavigationDecision::OpenExternally
                                                 : NavigationDecision::Refuse;
}

}  // namespace velko
