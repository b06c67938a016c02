#pragma once
// The window opens where it was closed: its size and maximised state, and on X11 its position,
// read from and written to the window-place file.
#include <gtk/gtk.h>

#include <string>

namespace velko::platform::gtk {

// Sets the window's first size from the saved place, or to `width` × `height` when there is none
// or it cannot be used (then a log line says why).
void restore_window_place(GtkWindow* window, const std::string& file, int width, int height);

// Writes the window's current place to `file` (its folder made private first).
void save_window_place(GtkWindow* window, const std::string& file);

}  // namespace velko::platform::gtk
