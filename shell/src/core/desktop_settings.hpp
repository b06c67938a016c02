#pragma once
// The settings object the shell puts in the page's global scope before any page script runs.
#include <string>
#include <string_view>

namespace velko {

inline constexpr std::string_view kDesktopGlobalName = "__VELKO_DESKTOP__";

struct DesktopSettings {
  std::string api_base;
  std::string web_origin;
  std::string version;
};

// A script that defines window.__VELKO_DESKTOP__ as a frozen, non-writable object.
std::string desktop_settings_script(const DesktopSettings& settings);

}  // namespace velko
