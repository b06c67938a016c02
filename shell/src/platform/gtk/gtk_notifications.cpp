/*
 * Carries a page's notification to the desktop and the desktop's click back to the page. WebKit's
 * signal leads to show, which sends a desktop notification and keeps the WebKit object in shown_
 * under its id. The same id travels as the target of an application action, so a click arrives in
 * clicked with what it needs to find the object again. A click and a close by the page both end in
 * forget, which drops the entry and withdraws the desktop's copy.
 */
#include "platform/gtk/gtk_notifications.hpp"

#include "core/origin.hpp"

namespace velko::platform::gtk {
namespace {

// The action is added to the application under its bare name, while a notification refers to it
// with the app. prefix; the two constants must change together.
constexpr const char* kActionName = "open-notification";
constexpr const char* kDetailedAction = "app.open-notification";

// Sending and withdrawing must build the same text, or a closed notification stays on the desktop:
// id 7 is "page-notification-7" in both.
std::string desktop_id(std::uint64_t id) { return "page-notification-" + std::to_string(id); }

bool from_own_origin(WebKitWebView* view, const std::string& own_origin) {
  const char* uri = webkit_web_view_get_uri(view);
  auto parsed = parse_url(uri ? uri : "");
  return parsed && parsed->origin.to_string() == own_origin;
}

}  // namespace

DesktopNotifications::DesktopNotifications(GtkApplication* app, GtkWindow* window, WebKitWebView* view,
                                           std::string own_origin)
    : app_(app), window_(window), view_(view), own_origin_(std::move(own_origin)) {
  // The parameter type must match the 64-bit target that show attaches, since on_activated reads
  // it as one without checking.
  action_ = adopt(g_simple_action_new(kActionName, G_VARIANT_TYPE_UINT64));
  g_signal_connect(action_.get(), "activate", G_CALLBACK(on_activated), this);
  g_action_map_add_action(G_ACTION_MAP(app_), G_ACTION(action_.get()));
  g_signal_connect(view_, "show-notification", G_CALLBACK(on_show), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), this);
}

DesktopNotifications::~DesktopNotifications() {
  // The application's action map holds its own reference to the action, and the engine may still
  // hold notifications, so their handlers must go before this object does.
  g_signal_handlers_disconnect_by_data(action_.get(), this);
  for (auto& [id, notification] : shown_) g_signal_handlers_disconnect_by_data(notification.get(), this);
}

void DesktopNotifications::allow_own_origin(WebKitWebContext* context, const std::string& own_origin) {
  WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(own_origin.c_str());
  GList* allowed = g_list_append(nullptr, origin);
  webkit_web_context_initialize_notification_permissions(context, allowed, nullptr);
  // Frees the list's nodes but not the origin in it, which is released separately below.
  g_list_free(allowed);
  webkit_security_origin_unref(origin);
}

gboolean DesktopNotifications::on_show(WebKitWebView* view, WebKitNotification* notification, gpointer self) {
  auto* notifications = static_cast<DesktopNotifications*>(self);
  // A page of any other origin cannot have been granted; nothing of it is shown.
  if (from_own_origin(view, notifications->own_origin_)) notifications->show(notification);
  // TRUE for a refused notification too, so that WebKit's default handling does not show it
  // instead.
  return TRUE;
}

gboolean DesktopNotifications::on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                                     gpointer self) {
  // FALSE leaves other permissions, such as camera or location, to the next handler.
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return FALSE;
  if (from_own_origin(view, static_cast<DesktopNotifications*>(self)->own_origin_)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

void DesktopNotifications::show(WebKitNotification* notification) {
  std::uint64_t id = webkit_notification_get_id(notification);
  GObjectPtr<GNotification> desktop(g_notification_new(webkit_notification_get_title(notification)));
  const char* body = webkit_notification_get_body(notification);
  if (body && *body) g_notification_set_body(desktop.get(), body);
  if (const char* app_id = g_application_get_application_id(G_APPLICATION(app_))) {
    GObjectPtr<GIcon> icon(g_themed_icon_new(app_id));
    g_notification_set_icon(desktop.get(), icon.get());
  }
  g_notification_set_default_action_and_target_value(desktop.get(), kDetailedAction,
                                                     g_variant_new_uint64(id));
  // An id shown again gets no second closed handler; sending it below replaces the desktop
  // notification that carries the same id.
  if (!shown_.contains(id)) {
    g_signal_connect(notification, "closed", G_CALLBACK(on_closed), this);
    shown_.emplace(id, retain(notification));
  }
  g_application_send_notification(G_APPLICATION(app_), desktop_id(id).c_str(), desktop.get());
}

void DesktopNotifications::on_closed(WebKitNotification* notification, gpointer self) {
  static_cast<DesktopNotifications*>(self)->forget(webkit_notification_get_id(notification));
}

void DesktopNotifications::on_activated(GSimpleAction*, GVariant* parameter, gpointer self) {
  static_cast<DesktopNotifications*>(self)->clicked(g_variant_get_uint64(parameter));
}

void DesktopNotifications::clicked(std::uint64_t id) {
  gtk_window_present(window_);
  auto found = shown_.find(id);
  if (found == shown_.end()) return;
  // The page's own click handler decides what opens (the conversation of a message).
  webkit_notification_clicked(found->second.get());
  // The page's click handler may already have closed the notification and so erased the entry.
  // Forgetting by id rather than through the iterator makes that harmless: the second lookup finds
  // nothing.
  forget(id);
}

void DesktopNotifications::forget(std::uint64_t id) {
  auto found = shown_.find(id);
  if (found == shown_.end()) return;
  g_signal_handlers_disconnect_by_data(found->second.get(), this);
  shown_.erase(found);
  g_application_withdraw_notification(G_APPLICATION(app_), desktop_id(id).c_str());
}

}  // namespace velko::platform::gtk
