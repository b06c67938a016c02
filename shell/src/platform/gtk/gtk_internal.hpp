#pragma once
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "platform/application.hpp"

namespace velko::platform::gtk {

// The menu bar of the standard application menu, built from toolkit and window actions.
GMenuModel* build_menu_bar(const ApplicationConfig& config);
// Installs the application and window actions the menu bar refers to.
void install_actions(GtkApplication* app, GtkApplicationWindow* window, WebKitWebView* view,
                     const ApplicationConfig& config);

// Connects scheme serving, the bridge, navigation lock and page-reset handling.
WebKitWebView* create_web_view(const ApplicationConfig& config, WebKitWebContext* context,
                               WebKitNetworkSession* session);
// The web view's network session, its folders those of the configuration, made private first.
WebKitNetworkSession* create_network_session(const ApplicationConfig& config);
void register_scheme(const ApplicationConfig& config, WebKitWebContext* context);

}  // namespace velko::platform::gtk
