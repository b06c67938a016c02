#pragma once
// Cross-site rules and the sign-in cookies.
#include <optional>
#include <string>
#include <vector>

#include "core/http_types.hpp"

namespace velko {

class App;
struct Call;

inline constexpr const char* kRequestMarkerHeader = "x-requested-via";
inline constexpr const char* kRequestMarkerValue = "radezuvevad";
inline constexpr const char* kCsrfHeader = "x-csrf-token";

// True when the request carries a browser Origin that is neither this service's own
// origin nor one of the configured extra origins. A missing Origin is not foreign.
bool isForeignOrigin(const App& app, const Request& request);

// The refusal of a state-changing request that breaks the cross-site rules, or none.
std::optional<Response> crossSiteRefusal(const App& app, const Request& request);

// Starts a fresh session for the user (the caller's old session, if any, is ended first)
// and queues the session and token cookies on the call.
void startSession(Call& call, const std::string& userId);
// Ends the caller's session (if any) and queues cookies that clear both.
void endSession(Call& call);

}  // namespace velko
