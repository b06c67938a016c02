/*
 * Finds and sets a window's place by talking to the X server directly, starting from the X window
 * behind the GTK surface. Builds without X11 get stubs that report no position and ignore moves.
 */
#include "platform/gtk/gtk_toplevel_position.hpp"

#if defined(GDK_WINDOWING_X11) && defined(VELKO_HAVE_X11)
#define VELKO_X11_POSITION 1
#include <gdk/x11/gdkx.h>
#endif

namespace velko::platform::gtk {

#ifdef VELKO_X11_POSITION
namespace {

struct X11Window {
  Display* display;
  Window id;
};

std::optional<X11Window> x11_window(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // A build with X11 can still run on Wayland, and a window not yet realized has no surface; both
  // count as having no position.
  if (!surface || !GDK_IS_X11_SURFACE(surface)) return std::nullopt;
  return X11Window{GDK_SURFACE_XDISPLAY(surface), gdk_x11_surface_get_xid(surface)};
}

// The outermost window below the root: the window manager's frame, or the window itself.
Window frame_of(Display* display, Window window) {
  // Climbs parent by parent: for a client inside a container inside a frame, the third query meets
  // the root and the frame is returned.
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == 0 || parent == root) return window;
    window = parent;
  }
}

}  // namespace

std::optional<std::pair<int, int>> toplevel_position(GtkWindow* window) {
  auto x11 = x11_window(window);
  if (!x11) return std::nullopt;
  Window frame = frame_of(x11->display, x11->id);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x11->display, frame, &attributes)) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // Expresses the frame's own point (0, 0) in root coordinates. These can be negative for a window
  // partly off the screen, so failure is nullopt rather than a special number.
  if (!XTranslateCoordinates(x11->display, frame, attributes.root, 0, 0, &x, &y, &child)) return std::nullopt;
  return std::pair{x, y};
}

void move_toplevel(GtkWindow* window, int x, int y) {
  // With the default gravity the window manager puts its frame's corner at the given point.
  if (auto x11 = x11_window(window)) XMoveWindow(x11->display, x11->id, x, y);
}

#else

std::optional<std::pair<int, int>> toplevel_position(GtkWindow*) { return std::nullopt; }
void move_toplevel(GtkWindow*, int, int) {}

#endif

}  // namespace velko::platform::gtk
