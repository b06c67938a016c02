// A desktop notification server for the window tests: it owns org.freedesktop.Notifications on the
// session bus it is started on, writes each Notify call to standard output as one JSON line, and
// on a line "invoke ID ACTION" from standard input emits ActionInvoked for that notification, as
// a desktop does when the listener clicks it. It prints "ready" once the name is its own.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// GDBus matches incoming calls against this XML before on_call runs, so on_call can unpack
// arguments with fixed format strings. A change to a signature here needs the same change there.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>)";

// Set once in main before the loop starts; on_input uses it to emit signals.
GDBusConnection* bus = nullptr;
// Starts at 1 because on_call takes a replaces value of 0 to mean a new notification.
guint32 next_id = 1;

// A null pointer is written as an empty string. The escaped copy belongs to this function and is
// freed once joined: say "hi" becomes "say \"hi\"" with its outer quotes.
std::string json_string(const char* text) {
  gchar* escaped = g_strescape(text ? text : "", nullptr);
  std::string out = std::string("\"") + escaped + "\"";
  g_free(escaped);
  return out;
}

// Runs from the main loop for calls on the registered object. Each branch answers the invocation
// exactly once, as a caller waiting for the reply needs.
void on_call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  std::string name = method;
  if (name == "Notify") {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The & forms borrow strings that live inside parameters, so they are not freed. The iterator
    // and the hints are owned here and released below.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                  &hints, &timeout);
    std::string list;
    const gchar* action = nullptr;
    while (g_variant_iter_next(actions, "&s", &action))
      list += (list.empty() ? "" : ",") + json_string(action);
    g_variant_iter_free(actions);
    g_variant_unref(hints);
    // A non-zero replaces keeps its id and leaves the counter alone: calls with replaces 0, 1, 0
    // are given ids 1, 1, 2.
    guint32 id = replaces ? replaces : next_id++;
    std::printf(
        "{\"notify\":{\"id\":%u,\"app\":%s,\"summary\":%s,\"body\":%s,\"actions\":[%s],\"sender\":%s}}\n", id,
        json_string(app).c_str(), json_string(summary).c_str(), json_string(body).c_str(), list.c_str(),
        json_string(sender).c_str());
    // Standard output to a pipe is block-buffered, so without the flush a test reading it would
    // wait for this line.
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else if (name == "CloseNotification") {
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    std::printf("{\"closed\":%u}\n", id);
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (name == "GetCapabilities") {
    // The ^as format reads up to the null pointer, so the list must end with one.
    const gchar* capabilities[] = {"actions", "body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
  } else {
    // The one method left in the XML is GetServerInformation, so no name check is needed.
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "velko-test", "velko", "1", "1.2"));
  }
}

gboolean on_input(GIOChannel* channel, GIOCondition, gpointer) {
  gchar* line = nullptr;
  // The test closed its end: the server's work is done.
  if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) std::exit(0);
  guint32 id = 0;
  char action[128] = {0};
  // The width 127 leaves room for the terminator, and %s stops at whitespace, so an action name
  // cannot hold spaces. "invoke 3 default" yields id 3 and "default"; a line that does not fill
  // both values is ignored.
  if (std::sscanf(line, "invoke %u %127s", &id, action) == 2) {
    g_dbus_connection_emit_signal(bus, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, action), nullptr);
    // Sent after ActionInvoked, so a listener that forgets the id on closing has already been told
    // of the click.
    g_dbus_connection_emit_signal(bus, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "NotificationClosed",
                                  g_variant_new("(uu)", id, 2u), nullptr);
    // Emitting only queues a message; the flush waits until both signals are written out.
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  }
  g_free(line);
  // TRUE keeps the watch installed for the next line.
  return TRUE;
}

}  // namespace

int main() {
  GError* error = nullptr;
  bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    std::fprintf(stderr, "no session bus: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
  // Registered before the name is requested, so a client that sees the name also finds the object
  // behind it.
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                    nullptr, nullptr, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  // Stays 0 when the call itself fails, so the one check below covers both a bus error and a name
  // held by another process.
  guint32 result = 0;
  if (reply) g_variant_get(reply, "(u)", &result);
  if (result != 1) {
    std::fprintf(stderr, "the notification name is taken\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  GIOChannel* input = g_io_channel_unix_new(0);
  // G_IO_HUP wakes on_input when the writer closes its end; the failed read there ends the
  // process, as nothing quits the loop.
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_input, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
