#pragma once
// The window-system side of the shell: one window with a web view, its menu bar and the
// event loop. One backend implements it (platform/gtk).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/asset_server.hpp"
#include "bridge/body_answer.hpp"
#include "bridge/reply.hpp"
#include "core/bridge_protocol.hpp"
#include "core/navigation_policy.hpp"

namespace velko::platform {

struct BridgeCall {
  std::string json;                     // the message serialised as JSON
  std::optional<bridge::Bytes> binary;  // bytes of its body field when sent as a typed array
  std::string page_url;                 // address of the page that called
};

struct ApplicationConfig {
  std::string application_id;
  std::string product_name;
  std::string version;
  std::string description;

  std::string window_title;
  int width = 800;
  int height = 600;
  bool fullscreen = false;
  std::string start_url;
  std::string window_place_file;  // where the window's place is kept between runs

  std::string web_data_folder;   // the web view's stored data (local storage, databases)
  std::string web_cache_folder;  // the web view's HTTP cache

  std::string scheme;                   // custom scheme serving the interface, registered as secure
  std::string content_security_policy;  // sent with every answer of the scheme
  std::function<AssetResponse(std::string_view path)> serve;
  // Paths answered with a stream (the body channel); none for paths it does not own.
  std::function<std::optional<bridge::BodyAnswer>(std::string_view path)> serve_body;

  std::string bridge_name;
  std::function<void(BridgeCall, std::shared_ptr<bridge::Reply>)> on_bridge_call;
  std::function<void()> on_page_reset;  // the page reloads or navigates
  std::function<NavigationDecision(const NavigationRequest&)> decide_navigation;

  std::string user_script;  // runs before any page script, top frame only
  bool allow_automation = false;

  // One window per user: a second launch hands its links to the first and ends. A link opens the
  // interface path this gives for it, or nothing (then a log line says so).
  std::function<std::optional<std::string>(std::string_view link)> screen_of_link;
  std::string own_origin;                 // where the interface is served from
  std::vector<std::string> launch_links;  // the links given to this launch
};

class Application {
 public:
  explicit Application(ApplicationConfig config);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop until the window closes. Throws std::runtime_error when the
  // window system cannot be used.
  void run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velko::platform
