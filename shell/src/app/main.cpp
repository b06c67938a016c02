// Entry point of the desktop shell.
#include <glib.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.hpp"
#include "app/asset_server.hpp"
#include "app/fatal_signals.hpp"
#include "app/startup.hpp"
#include "bridge/body_channel_server.hpp"
#include "bridge/dispatcher.hpp"
#include "build_config.hpp"
#include "core/app_identity.hpp"
#include "core/app_link.hpp"
#include "core/shell_folders.hpp"
#include "net/http_client.hpp"
#include "net/websocket_client.hpp"
#include "platform/application.hpp"

namespace {

velko::BuildSettings compiled_settings() {
  using namespace velko::build;
  // Aggregate initialisation goes by position, so this order must match the fields of
  // BuildSettings; the first six are all strings, and two swapped ones would still compile.
  return {std::string(kApiOrigin),
          std::string(kUploadOrigin),
          std::string(kStreamOrigin),
          std::string(kDesktopApiBase),
          std::string(kWebOrigin),
          std::string(kBundleId),
          kDevBuild};
}

constexpr std::string_view kAutomationFlag = "--automation";

// Automation (WebDriver) is enabled only when the driver starts us with --automation.
bool automation_requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The string_view makes this a comparison of text, not of pointers. The whole argument must
    // match: --automation=1 does not count here, and links_of passes it on as a link.
    if (argv[i] == kAutomationFlag) return true;
  }
  return false;
}

// Every other argument is a link to open (checked by the application before anything opens).
std::vector<std::string> links_of(int argc, char** argv) {
  std::vector<std::string> links;
  // For "shell --automation velko-music:/u/bob", argv[0] is skipped as the program name, the flag
  // is dropped and one link remains.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != kAutomationFlag) links.emplace_back(argv[i]);
  }
  return links;
}

// Builds the clients, the dispatcher and then the window application, and stays in run until its
// loop ends. Locals are destroyed in reverse order, so each object must be declared after those it
// refers to: the dispatcher keeps references to both clients, and callbacks in config refer to
// http, dispatcher and ctx.
void run_application(velko::AppContext& ctx, bool automation, std::vector<std::string> links) {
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
      // The view need not end in a NUL, so its length is passed as the precision.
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
  config.own_origin = ctx.own_origin;
  config.launch_links = std::move(links);
  config.screen_of_link = [web_origin = ctx.settings.web_origin](std::string_view link) {
    return velko::screen_of_link(link, web_origin);
  };

  // Declared last so that it is destroyed first, while everything its callbacks refer to still
  // exists.
  velko::platform::Application app(std::move(config));
  app.run();
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that a fault while the context is being built is reported as well.
  velko::report_fatal_signals();
  bool automation = automation_requested(argc, argv);
  auto links = links_of(argc, argv);
  // The links are captured by reference and moved out when the second step runs, so that step can
  // hand them over once; both steps and links live in main until run_startup returns.
  velko::StartupSteps steps{
      [] { return velko::build_app_context(compiled_settings(), velko::embedded_asset_entries()); },
      [automation, &links](velko::AppContext& ctx) { run_application(ctx, automation, std::move(links)); },
  };
  return velko::run_startup(velko::run_on_sized_thread, steps, std::cerr);
}
