#include "core/desktop_settings.hpp"

#include <nlohmann/json.hpp>

namespace velko {

std::string desktop_settings_script(const DesktopSettings& settings) {
  nlohmann::json value = {
      {"apiBase", settings.api_base},
      {"webOrigin", settings.web_origin},
      {"version", settings.version},
  };
  // dump() escapes quotes, backslashes and control characters; "</" cannot end a script
  // element here because user scripts are not parsed as HTML.
  return "Object.defineProperty(window, \"" + std::string(kDesktopGlobalName) + "\", {value: Object.freeze(" +
         value.dump() + "), writable: false, configurable: false, enumerable: false});";
}

}  // namespace velko
