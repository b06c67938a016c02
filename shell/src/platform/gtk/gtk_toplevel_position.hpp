#pragma once
// The window's position on the screen. Only the X11 backend can tell or set it; elsewhere (Wayland)
// the compositor places windows and these do nothing.
#include <gtk/gtk.h>

#include <optional>
#include <utility>

namespace velko::platform::gtk {

// Where the top-left corner of the window's frame (the window manager's, or the window's own) is.
std::optional<std::pair<int, int>> toplevel_position(GtkWindow* window);

// Moves the window's frame there (a mapped window; the window manager may adjust it).
void move_toplevel(GtkWindow* window, int x, int y);

}  // namespace velko::platform::gtk
