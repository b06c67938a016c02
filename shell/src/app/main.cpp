// Entry point of the desktop shell.
#include <glib.h>

#include <cstring>
#include <iostream>
#include <memory>

#include "app/app_context.hpp"
#include "app/asset_server.hpp"
#include "app/fatal_signals.hpp"
#include "app/startup.hpp"
#include "bridge/body_channel_server.hpp"
#include "bridge/dispatcher.hpp"
#include "build_config.hpp"
#include "core/app_identity.hpp"
#include "core/shell_folders.hpp"
#include "net/http_client.hpp"
#include "net/websocket_client.hpp"
#include "platform/application.hpp"

namespace {

velko::BuildSettings compiled_settings() {
  using namespace velko::build;
  return {std::string(kApiOrigin),
          std::string(kUploadOrigin),
          std::string(kStreamOrigin),
          std::string(kDesktopApiBase),
          std::string(kWebOrigin),
          std::string(kBundleId),
          kDevBuild};
}

// Automation (WebDriver) is enabled only when the driver starts us with --automation.
bool automation_requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) return true;
  }
  return false;
}

void run_application(velko::AppContext& ctx, bool automation) {
  // The native client loads its cookie jar as the application is built.
  auto folders = velko::shell_folders({g_get_user_data_dir(), g_get_user_cache_dir(), g_get_user_state_dir()},
                                      ctx.settings.bundle_id);
  velko::net::HttpClient http(ctx.allow_list, folders.cookie_file);
  velko::net::WebSocketClient sockets(http);
  velko::bridge::Dispatcher dispatcher(http, sockets);

  velko::platform::ApplicationConfig config;
  config.application_id = ctx.settings.bundle_id;
  config.product_name = std::string(velko::kProductName);
  config.version = std::string(velko::kVersion);
  config.description = std::string(velko::kDescription);
  config.window_title = ctx.window.title;
  config.width = ctx.window.width;
  config.height = ctx.window.height;
  config.fullscreen = ctx.window.fullscreen;
  config.start_url = ctx.window.start_url;
  config.window_place_file = folders.window_place_file;
  config.web_data_folder = folders.web_data;
  config.web_cache_folder = folders.web_cache;
  config.scheme = std::string(velko::kAssetScheme);
  config.content_security_policy = ctx.content_security_policy;
  config.serve = [&ctx](std::string_view path) {
    return velko::serve_asset(ctx.assets, path, [](std::string_view line) {
      g_debug("%.*s", static_cast<int>(line.size()), line.data());
    });
  };
  config.serve_body = [&http](std::string_view path) {
    return velko::bridge::serve_body_channel(http, path);
  };
  config.bridge_name = std::string(velko::kBridgeHandlerName);
  config.on_bridge_call = [&dispatcher](velko::platform::BridgeCall call,
                                        std::shared_ptr<velko::bridge::Reply> reply) {
    dispatcher.dispatch(call.json, call.binary, std::move(reply));
  };
  config.on_page_reset = [&dispatcher] { dispatcher.reset(); };
  config.decide_navigation = [origin = ctx.own_origin](const velko::NavigationRequest& request) {
    return velko::decide_navigation(request, origin);
  };
  config.user_script = velko::desktop_settings_script(ctx.desktop_settings);
  config.allow_automation = automation;

  velko::platform::Application app(std::move(config));
  app.run();
}

}  // namespace

int main(int argc, char** argv) {
  velko::report_fatal_signals();
  bool automation = automation_requested(argc, argv);
  velko::StartupSteps steps{
      [] { return velko::build_app_context(compiled_settings(), velko::embedded_asset_entries()); },
      [automation](velko::AppContext& ctx) { run_application(ctx, automation); },
  };
  return velko::run_startup(velko::run_on_sized_thread, steps, std::cerr);
}
