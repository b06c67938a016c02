#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gobject_ptr.hpp"
#include "platform/application.hpp"
#include "platform/gtk/gtk_compat.hpp"
#include "platform/gtk/gtk_internal.hpp"
#include "platform/gtk/gtk_notifications.hpp"
#include "platform/gtk/gtk_window_place.hpp"

namespace velko::platform {

namespace {

// Asks the interface to show `path` as its own navigation does; where it cannot (the page is not
// ready), the window loads that path afresh.
constexpr const char* kOpenScreenScript =
    "if (typeof window.__velkoOpenScreen !== 'function') return false; window.__velkoOpenScreen(path); "
    "return true;";

struct OpenScreen {
  WebKitWebView* view;
  std::string url;
};

void on_screen_opened(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<OpenScreen> open(static_cast<OpenScreen*>(data));
  GError* error = nullptr;
  JSCValue* opened =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  bool done = opened && jsc_value_is_boolean(opened) && jsc_value_to_boolean(opened);
  if (opened) g_object_unref(opened);
  if (error) g_error_free(error);
  if (!done) webkit_web_view_load_uri(open->view, open->url.c_str());
}

std::string printable(const char* text) {
  GCharPtr escaped(g_strescape(text ? text : "", nullptr));
  return escaped.get();
}

}  // namespace

struct Application::Impl {
  ApplicationConfig config;
  GObjectPtr<GtkApplication> app;
  GObjectPtr<WebKitWebContext> context;
  GObjectPtr<WebKitNetworkSession> session;
  WebKitWebView* view = nullptr;
  GtkWidget* window = nullptr;
  std::unique_ptr<gtk::DesktopNotifications> notifications;

  static void on_activate(GtkApplication*, gpointer user_data) {
    static_cast<Impl*>(user_data)->show(std::nullopt);
  }

  // A launch with links (this one's or a second launch's, handed over by the application).
  static void on_open(GApplication*, GFile** files, gint count, const gchar*, gpointer user_data) {
    auto* self = static_cast<Impl*>(user_data);
    std::optional<std::string> screen;
    for (gint i = 0; i < count; ++i) {
      GCharPtr uri(g_file_get_uri(files[i]));
      auto found = self->config.screen_of_link(uri.get());
      if (found) {
        screen = found;
      } else {
        g_warning("not opened: %s is not a link to a screen of %s", printable(uri.get()).c_str(),
                  self->config.product_name.c_str());
      }
    }
    self->show(screen);
  }

  // Brings the window forward, opening it first where there is none, and shows `screen` in it.
  void show(const std::optional<std::string>& screen) {
    if (!window) {
      open_window(screen ? config.own_origin + *screen : config.start_url);
      return;
    }
    gtk_window_present(GTK_WINDOW(window));
    if (!screen) return;
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "path", "s", screen->c_str());
    GVariant* arguments = g_variant_ref_sink(g_variant_dict_end(&args));
    webkit_web_view_call_async_javascript_function(view, kOpenScreenScript, -1, arguments, nullptr, nullptr,
                                                   nullptr, on_screen_opened,
                                                   new OpenScreen{view, config.own_origin + *screen});
    g_variant_unref(arguments);
  }

  void open_window(const std::string& url) {
    GtkApplication* application = app.get();
    window = gtk_application_window_new(application);
    GtkWindow* toplevel = GTK_WINDOW(window);
    gtk_window_set_title(toplevel, config.window_title.c_str());
    gtk::restore_window_place(toplevel, config.window_place_file, config.width, config.height);
    g_signal_connect(toplevel, "close-request", G_CALLBACK(on_close_request), this);

    // Made once the application exists: the engine takes its id (the desktop's media controls name
    // the player by it) from the running application when it first needs one.
    session = adopt(gtk::create_network_session(config));
    view = gtk::create_web_view(config, context.get(), session.get());
    gtk_window_set_child(toplevel, GTK_WIDGET(view));

    GObjectPtr<GMenuModel> menu(gtk::build_menu_bar(config));
    gtk_application_set_menubar(application, menu.get());
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(toplevel), TRUE);
    gtk::install_actions(application, GTK_APPLICATION_WINDOW(toplevel), view, config);

    notifications =
        std::make_unique<gtk::DesktopNotifications>(application, toplevel, view, config.own_origin);

    if (config.fullscreen) gtk_window_fullscreen(toplevel);
    webkit_web_view_load_uri(view, url.c_str());
    gtk_window_present(toplevel);
  }

  static gboolean on_close_request(GtkWindow* window, gpointer user_data) {
    gtk::save_window_place(window, static_cast<Impl*>(user_data)->config.window_place_file);
    return FALSE;
  }

  // Quitting (the menu, Ctrl+Q) ends the application without asking the window to close.
  static void on_shutdown(GApplication*, gpointer user_data) {
    auto* self = static_cast<Impl*>(user_data);
    if (self->window) gtk::save_window_place(GTK_WINDOW(self->window), self->config.window_place_file);
  }

  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer user_data) {
    // Automation gets the view already on screen rather than a new one.
    return static_cast<Impl*>(user_data)->view;
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer user_data) {
    auto* self = static_cast<Impl*>(user_data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->config.product_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
  }
};

Application::Application(ApplicationConfig config) : impl_(std::make_unique<Impl>()) {
  impl_->config = std::move(config);
}

Application::~Application() = default;

void Application::run() {
  gtk::prefer_shared_memory_rendering_without_gpu();
  // The window's class and the desktop's idea of which entry it belongs to follow the program name.
  g_set_prgname(impl_->config.application_id.c_str());
  // What the desktop shows as the sender of the application's notifications.
  g_set_application_name(impl_->config.product_name.c_str());
  if (!gtk_init_check()) throw std::runtime_error("cannot open a display");

  impl_->context = adopt(webkit_web_context_new());
  g_signal_connect(impl_->context.get(), "initialize-notification-permissions",
                   G_CALLBACK(+[](WebKitWebContext* context, gpointer data) {
                     gtk::DesktopNotifications::allow_own_origin(context,
                                                                 static_cast<Impl*>(data)->config.own_origin);
                   }),
                   impl_.get());
  gtk::register_scheme(impl_->config, impl_->context.get());
  if (impl_->config.allow_automation) {
    webkit_web_context_set_automation_allowed(impl_->context.get(), TRUE);
    g_signal_connect(impl_->context.get(), "automation-started", G_CALLBACK(Impl::on_automation_started),
                     impl_.get());
  }

  // Unique on the session bus by its id: a second launch activates the first, or hands it its links.
  impl_->app = adopt(gtk_application_new(impl_->config.application_id.c_str(), G_APPLICATION_HANDLES_OPEN));
  g_signal_connect(impl_->app.get(), "activate", G_CALLBACK(Impl::on_activate), impl_.get());
  g_signal_connect(impl_->app.get(), "open", G_CALLBACK(Impl::on_open), impl_.get());
  g_signal_connect(impl_->app.get(), "shutdown", G_CALLBACK(Impl::on_shutdown), impl_.get());
  // The toolkit sees the links and nothing else of the command line.
  std::vector<char*> argv{const_cast<char*>(impl_->config.product_name.c_str())};
  for (auto& link : impl_->config.launch_links) argv.push_back(link.data());
  argv.push_back(nullptr);
  int status =
      g_application_run(G_APPLICATION(impl_->app.get()), static_cast<int>(argv.size() - 1), argv.data());
  if (status != 0) throw std::runtime_error("the event loop ended with status " + std::to_string(status));
}

}  // namespace velko::platform
