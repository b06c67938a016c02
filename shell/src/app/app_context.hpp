#pragma once
// Everything the shell needs to open its window, checked before the event loop starts.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/allow_list.hpp"
#include "core/asset_table.hpp"
#include "core/content_policy.hpp"
#include "core/desktop_settings.hpp"

namespace velko {

struct WindowSpec {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  std::string start_url;
};

struct BuildSettings {
  std::string api_origin;
  std::string upload_origin;
  std::string stream_origin;
  std::string desktop_api_base;
  std::string web_origin;
  std::string bundle_id;
  bool dev_build = false;
};

struct AppContext {
  BuildSettings settings;
  WindowSpec window;
  AssetTable assets{std::span<const AssetEntry>{}};
  AllowList allow_list{{}};
  std::string own_origin;               // where the interface comes from
  std::string content_security_policy;  // sent with the interface, built from the allow-list
  DesktopSettings desktop_settings;
};

struct ContextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds and checks the context; throws ContextError when it cannot be used.
AppContext build_app_context(const BuildSettings& settings, std::span<const AssetEntry> assets);

}  // namespace velko
