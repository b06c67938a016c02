#include <stdexcept>

#include "core/gobject_ptr.hpp"
#include "platform/application.hpp"
#include "platform/gtk/gtk_compat.hpp"
#include "platform/gtk/gtk_internal.hpp"
#include "platform/gtk/gtk_window_place.hpp"

namespace velko::platform {

struct Application::Impl {
  ApplicationConfig config;
  GObjectPtr<GtkApplication> app;
  GObjectPtr<WebKitWebContext> context;
  GObjectPtr<WebKitNetworkSession> session;
  WebKitWebView* view = nullptr;
  GtkWidget* window = nullptr;

  static void on_activate(GtkApplication* app, gpointer user_data) {
    auto* self = static_cast<Impl*>(user_data);
    if (self->window) {
      gtk_window_present(GTK_WINDOW(self->window));
      return;
    }
    self->window = gtk_application_window_new(app);
    GtkWindow* window = GTK_WINDOW(self->window);
    gtk_window_set_title(window, self->config.window_title.c_str());
    gtk::restore_window_place(window, self->config.window_place_file, self->config.width,
                              self->config.height);
    g_signal_connect(window, "close-request", G_CALLBACK(on_close_request), self);

    // Made once the application exists: the engine takes its id (the desktop's media controls name
    // the player by it) from the running application when it first needs one.
    self->session = adopt(gtk::create_network_session(self->config));
    self->view = gtk::create_web_view(self->config, self->context.get(), self->session.get());
    gtk_window_set_child(window, GTK_WIDGET(self->view));

    GObjectPtr<GMenuModel> menu(gtk::build_menu_bar(self->config));
    gtk_application_set_menubar(app, menu.get());
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);
    gtk::install_actions(app, GTK_APPLICATION_WINDOW(window), self->view, self->config);

    if (self->config.fullscreen) gtk_window_fullscreen(window);
    webkit_web_view_load_uri(self->view, self->config.start_url.c_str());
    gtk_window_present(window);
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
  if (!gtk_init_check()) throw std::runtime_error("cannot open a display");

  impl_->context = adopt(webkit_web_context_new());
  gtk::register_scheme(impl_->config, impl_->context.get());
  if (impl_->config.allow_automation) {
    webkit_web_context_set_automation_allowed(impl_->context.get(), TRUE);
    g_signal_connect(impl_->context.get(), "automation-started", G_CALLBACK(Impl::on_automation_started),
                     impl_.get());
  }

  impl_->app = adopt(gtk_application_new(impl_->config.application_id.c_str(), G_APPLICATION_NON_UNIQUE));
  g_signal_connect(impl_->app.get(), "activate", G_CALLBACK(Impl::on_activate), impl_.get());
  g_signal_connect(impl_->app.get(), "shutdown", G_CALLBACK(Impl::on_shutdown), impl_.get());
  char* argv[] = {const_cast<char*>(impl_->config.product_name.c_str()), nullptr};
  int status = g_application_run(G_APPLICATION(impl_->app.get()), 1, argv);
  if (status != 0) throw std::runtime_error("the event loop ended with status " + std::to_string(status));
}

}  // namespace velko::platform
