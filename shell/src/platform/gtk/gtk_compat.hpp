#pragma once
// Toolkit-version differences, kept out of the backend's logic.
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

namespace velko::platform::gtk {

// Opens an address in the system's default browser.
inline void open_in_system_browser(GtkWindow* parent, const char* uri) {
#if GTK_CHECK_VERSION(4, 10, 0)
  GtkUriLauncher* launcher = gtk_uri_launcher_new(uri);
  gtk_uri_launcher_launch(launcher, parent, nullptr, nullptr, nullptr);
  g_object_unref(launcher);
#else
  gtk_show_uri(parent, uri, GDK_CURRENT_TIME);
#endif
}

// Without a GPU render node (a virtual X server, a container) the web view's DMA-BUF
// renderer draws nothing visible; shared-memory rendering does. Must run before the
// toolkit starts. An explicit setting in the environment is left alone.
inline void prefer_shared_memory_rendering_without_gpu() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/dri", ec)) return;
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
}

inline void present_about(GtkWindow* parent, const char* name, const char* version, const char* comments) {
  gtk_show_about_dialog(parent, "program-name", name, "version", version, "comments", comments, "modal", TRUE,
                        nullptr);
}

}  // namespace velko::platform::gtk
