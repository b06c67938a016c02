/*
 * Builds the menu bar and installs the actions its items name. The prefix of an action decides who
 * handles it: "app." actions are added to the application here, "win." actions to the window here,
 * and "window." actions are built into GTK's window class. Menu and actions are tied together by
 * these strings alone, so a renamed action must change in the menu, the installer and any shortcut
 * together.
 */
#include "core/gobject_ptr.hpp"
#include "platform/gtk/gtk_compat.hpp"
#include "platform/gtk/gtk_internal.hpp"

namespace velko::platform::gtk {
namespace {

void append_section(GMenu* menu, std::initializer_list<std::pair<const char*, const char*>> items) {
  GObjectPtr<GMenu> section(g_menu_new());
  for (const auto& [label, action] : items) g_menu_append(section.get(), label, action);
  // The section has no label, so GTK only sets it apart from its neighbours. The menu takes its
  // own reference, and the local one ends with this function.
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(section.get()));
}

void add_submenu(GMenu* bar, const char* label, GMenu* menu) {
  g_menu_append_submenu(bar, label, G_MENU_MODEL(menu));
}

// Pairs the name of a window action with the WebKit editing command it runs. The menu refers to
// "undo" as "win.undo".
struct EditCommand {
  const char* action;
  const char* command;
};
constexpr EditCommand kEditCommands[] = {
    {"undo", WEBKIT_EDITING_COMMAND_UNDO},   {"redo", WEBKIT_EDITING_COMMAND_REDO},
    {"cut", WEBKIT_EDITING_COMMAND_CUT},     {"copy", WEBKIT_EDITING_COMMAND_COPY},
    {"paste", WEBKIT_EDITING_COMMAND_PASTE}, {"select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
};

}  // namespace

// Returns a new reference that the caller must release. The submenus stay alive through the bar
// after the local pointers go.
GMenuModel* build_menu_bar(const ApplicationConfig& config) {
  GMenu* bar = g_menu_new();

  GObjectPtr<GMenu> app(g_menu_new());
  append_section(app.get(), {{"About", "app.about"}});
  // Shares GTK's minimize action with the Window menu's item.
  append_section(app.get(), {{"Hide", "window.minimize"}});
  append_section(app.get(), {{"Quit", "app.quit"}});
  add_submenu(bar, config.product_name.c_str(), app.get());

  GObjectPtr<GMenu> file(g_menu_new());
  append_section(file.get(), {{"Close Window", "window.close"}});
  add_submenu(bar, "File", file.get());

  GObjectPtr<GMenu> edit(g_menu_new());
  append_section(edit.get(), {{"Undo", "win.undo"}, {"Redo", "win.redo"}});
  append_section(
      edit.get(),
      {{"Cut", "win.cut"}, {"Copy", "win.copy"}, {"Paste", "win.paste"}, {"Select All", "win.select-all"}});
  add_submenu(bar, "Edit", edit.get());

  GObjectPtr<GMenu> view(g_menu_new());
  append_section(view.get(), {{"Full Screen", "win.fullscreen"}});
  add_submenu(bar, "View", view.get());

  GObjectPtr<GMenu> window(g_menu_new());
  append_section(window.get(), {{"Minimize", "window.minimize"}, {"Maximize", "window.toggle-maximized"}});
  append_section(window.get(), {{"Close Window", "window.close"}});
  add_submenu(bar, "Window", window.get());

  GObjectPtr<GMenu> help(g_menu_new());
  add_submenu(bar, "Help", help.get());

  return G_MENU_MODEL(bar);
}

void install_actions(GtkApplication* app, GtkApplicationWindow* window, WebKitWebView* view,
                     const ApplicationConfig& config) {
  // Holds copies of the strings, so the dialog does not depend on the configuration object later.
  // The signal's destroy callback frees it with the closure.
  struct AboutData {
    GtkWindow* window;
    std::string name, version, description;
  };
  auto* about_data =
      new AboutData{GTK_WINDOW(window), config.product_name, config.version, config.description};
  GObjectPtr<GSimpleAction> about(g_simple_action_new("about", nullptr));
  g_signal_connect_data(
      about.get(), "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
        auto* d = static_cast<AboutData*>(data);
        present_about(d->window, d->name.c_str(), d->version.c_str(), d->description.c_str());
      }),
      about_data, +[](gpointer data, GClosure*) { delete static_cast<AboutData*>(data); }, GConnectFlags(0));
  // The action map keeps its own reference, so the action outlives the local pointer.
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(about.get()));

  GObjectPtr<GSimpleAction> quit(g_simple_action_new("quit", nullptr));
  g_signal_connect(quit.get(), "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
                     g_application_quit(G_APPLICATION(data));
                   }),
                   app);
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(quit.get()));

  for (const auto& edit : kEditCommands) {
    GObjectPtr<GSimpleAction> action(g_simple_action_new(edit.action, nullptr));
    // Lets one handler serve every entry of the table: it reads the command back from the action
    // that fired. The string is a constant, so no destroy function is needed.
    g_object_set_data(G_OBJECT(action.get()), "velko-editing-command", const_cast<char*>(edit.command));
    g_signal_connect(action.get(), "activate", G_CALLBACK(+[](GSimpleAction* a, GVariant*, gpointer data) {
                       auto* command =
                           static_cast<const char*>(g_object_get_data(G_OBJECT(a), "velko-editing-command"));
                       webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(data), command);
                     }),
                     view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action.get()));
  }

  // A boolean state without a parameter type makes each activation request the opposite value.
  // Starting from false, F11 asks for true, the handler makes the window fullscreen and stores
  // true; the next press asks for false.
  GObjectPtr<GSimpleAction> fullscreen(
      g_simple_action_new_stateful("fullscreen", nullptr, g_variant_new_boolean(config.fullscreen)));
  g_signal_connect(fullscreen.get(), "change-state",
                   G_CALLBACK(+[](GSimpleAction* a, GVariant* value, gpointer data) {
                     bool on = g_variant_get_boolean(value);
                     if (on) {
                       gtk_window_fullscreen(GTK_WINDOW(data));
                     } else {
                       gtk_window_unfullscreen(GTK_WINDOW(data));
                     }
                     // Once a "change-state" handler is connected, GIO no longer stores the new
                     // value itself. Without this line every activation would request the same
                     // state again.
                     g_simple_action_set_state(a, value);
                   }),
                   window);
  g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(fullscreen.get()));

  // GTK reads each list of shortcuts up to the null entry.
  const char* quit_accels[] = {"<Control>q", nullptr};
  gtk_application_set_accels_for_action(app, "app.quit", quit_accels);
  const char* close_accels[] = {"<Control>w", nullptr};
  gtk_application_set_accels_for_action(app, "window.close", close_accels);
  const char* fullscreen_accels[] = {"F11", nullptr};
  gtk_application_set_accels_for_action(app, "win.fullscreen", fullscreen_accels);
}

}  // namespace velko::platform::gtk
