#pragma once
// The page's notifications (the Notifications API) shown by the desktop, grouped under the
// application: a notification the page shows becomes a desktop notification, a click on it raises
// the window and runs the page's own click handler, and one the page closes is withdrawn. Only the
// interface's own origin is allowed to notify.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdint>
#include <map>
#include <string>

#include "core/gobject_ptr.hpp"

namespace velko::platform::gtk {

class DesktopNotifications {
 public:
  DesktopNotifications(GtkApplication* app, GtkWindow* window, WebKitWebView* view, std::string own_origin);
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Grants the interface's own origin before its first page loads; call from the web context's
  // initialize-notification-permissions signal.
  static void allow_own_origin(WebKitWebContext* context, const std::string& own_origin);

 private:
  static gboolean on_show(WebKitWebView* view, WebKitNotification* notification, gpointer self);
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer self);
  static void on_closed(WebKitNotification* notification, gpointer self);
  static void on_activated(GSimpleAction* action, GVariant* parameter, gpointer self);

  void show(WebKitNotification* notification);
  void clicked(std::uint64_t id);
  void forget(std::uint64_t id);

  GtkApplication* app_;
  GtkWindow* window_;
  WebKitWebView* view_;
  std::string own_origin_;
  std::map<std::uint64_t, GObjectPtr<WebKitNotification>> shown_;
  GObjectPtr<GSimpleAction> action_;
};

}  // namespace velko::platform::gtk
