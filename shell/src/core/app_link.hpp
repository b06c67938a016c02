#pragma once
// Links that open a screen in the window: a public link of the web origin, or the same path under
// the application's own link scheme (velko-music:/u/someone), for the screens the interface
// shares. Anything else opens nothing.
#include <optional>
#include <string>
#include <string_view>

namespace velko {

// Registered by the desktop entry; never the scheme the interface itself is served from.
inline constexpr std::string_view kLinkScheme = "velko-music";

// The interface path `link` opens, or none.
std::optional<std::string> screen_of_link(std::string_view link, std::string_view web_origin);

}  // namespace velko
