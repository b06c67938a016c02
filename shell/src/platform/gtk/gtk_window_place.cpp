/*
 * Keeps a window's size, maximised state and, where one can be had, its position across runs.
 * Restoring reads the file, rejects a place that cannot be parsed or reached on the current
 * monitors, and falls back to the caller's size. Size and maximised state are set at once, while
 * the position waits in a one-time "map" handler, so restoring has to come before the window is
 * first shown. Failures in either direction end in a log line, never in an error to the caller.
 */
#include "platform/gtk/gtk_window_place.hpp"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "core/gobject_ptr.hpp"
#include "core/shell_folders.hpp"
#include "core/window_place.hpp"
#include "platform/gtk/gtk_toplevel_position.hpp"

namespace velko::platform::gtk {
namespace {

std::vector<ScreenRect> monitors() {
  std::vector<ScreenRect> rects;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return rects;
  GListModel* list = gdk_display_get_monitors(display);
  for (guint i = 0; i < g_list_model_get_n_items(list); ++i) {
    GObjectPtr<GdkMonitor> monitor(static_cast<GdkMonitor*>(g_list_model_get_item(list, i)));
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor.get(), &area);
    rects.push_back({area.x, area.y, area.width, area.height});
  }
  return rects;
}

std::optional<WindowPlace> saved_place(const std::string& file) {
  gchar* text = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(file.c_str(), &text, &size, &error)) {
    // A file that does not exist is the normal first start, so it gives no warning; any other read
    // error does.
    if (!g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT))
      g_warning("the window's saved place cannot be read (%s); it opens at its first place", error->message);
    g_error_free(error);
    return std::nullopt;
  }
  auto reading = read_window_place(std::string_view(text, size));
  g_free(text);
  if (!reading.place) {
    g_warning("the window's saved place in %s is unusable (%s); it opens at its first place", file.c_str(),
              reading.problem.c_str());
    return std::nullopt;
  }
  if (!place_is_reachable(*reading.place, monitors())) {
    g_warning("the window's saved place lies off every monitor; it opens at its first place");
    return std::nullopt;
  }
  return reading.place;
}

// The point is copied out before the disconnect, because removing the handler gives up the closure
// that owns it. Matching by data finds just this handler, as the pair is its own allocation.
void on_map_move(GtkWidget* widget, gpointer data) {
  auto [x, y] = *static_cast<std::pair<int, int>*>(data);
  // Only the first time: a window shown again later stays where the listener left it.
  g_signal_handlers_disconnect_by_data(widget, data);
  move_toplevel(GTK_WINDOW(widget), x, y);
}

void free_point(gpointer data, GClosure*) { delete static_cast<std::pair<int, int>*>(data); }

// The position can be set once the window system has the window.
void move_when_mapped(GtkWindow* window, int x, int y) {
  // The closure owns the new pair, so free_point also runs when the window is destroyed without
  // ever being mapped.
  g_signal_connect_data(window, "map", G_CALLBACK(on_map_move), new std::pair<int, int>(x, y), free_point,
                        G_CONNECT_AFTER);
}

}  // namespace

void restore_window_place(GtkWindow* window, const std::string& file, int width, int height) {
  auto place = saved_place(file);
  if (!place) {
    gtk_window_set_default_size(window, width, height);
    return;
  }
  gtk_window_set_default_size(window, place->width, place->height);
  if (place->x && place->y) move_when_mapped(window, *place->x, *place->y);
  // The size set above is the one the window returns to when it is unmaximised.
  if (place->maximized) gtk_window_maximize(window);
}

void save_window_place(GtkWindow* window, const std::string& file) {
  WindowPlace place;
  gtk_window_get_default_size(window, &place.width, &place.height);
  // An unset default size reads as -1 or 0, so the widget's actual size is stored instead.
  if (place.width <= 0 || place.height <= 0) {
    place.width = gtk_widget_get_width(GTK_WIDGET(window));
    place.height = gtk_widget_get_height(GTK_WIDGET(window));
  }
  place.maximized = gtk_window_is_maximized(window);
  if (auto position = toplevel_position(window)) {
    place.x = position->first;
    place.y = position->second;
  }
  std::string folder_error = make_private_folder(std::filesystem::path(file).parent_path().string());
  if (!folder_error.empty()) {
    g_warning("the window's place is not kept: %s", folder_error.c_str());
    return;
  }
  std::string text = window_place_text(place);
  GError* error = nullptr;
  // The consistent flag leaves either the old or the new text after a crash, not half of one.
  if (!g_file_set_contents_full(file.c_str(), text.c_str(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error)) {
    g_warning("the window's place is not kept: %s", error->message);
    g_error_free(error);
  }
}

}  // namespace velko::platform::gtk
