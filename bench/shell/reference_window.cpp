// Reference for the shell's start-up and memory budgets: the smallest WebKitGTK window of the
// same toolkit that shows the same built interface, read file by file from disk.
//
//   reference_window [--automation] <dist-dir>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path g_root;
WebKitWebView* g_view = nullptr;

const char* type_for(const std::string& path) {
  auto ends = [&](const char* ext) { return path.size() >= std::strlen(ext) && path.ends_with(ext); };
  if (ends(".html")) return "text/html";
  if (ends(".js")) return "text/javascript";
  if (ends(".css")) return "text/css";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".png")) return "image/png";
  if (ends(".jpeg") || ends(".jpg")) return "image/jpeg";
  return "application/octet-stream";
}

// Files from disk; a path that is not a file gets index.html, as a single-page site needs.
void on_request(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  std::filesystem::path file =
      g_root / path.substr(path.find_first_not_of('/') == std::string::npos ? path.size()
                                                                            : path.find_first_not_of('/'));
  if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file))
    file = g_root / "index.html";
  GFile* gfile = g_file_new_for_path(file.c_str());
  GFileInputStream* stream = g_file_read(gfile, nullptr, nullptr);
  auto size = static_cast<gint64>(std::filesystem::file_size(file));
  webkit_uri_scheme_request_finish(request, G_INPUT_STREAM(stream), size, type_for(file.string()));
  g_object_unref(stream);
  g_object_unref(gfile);
}

WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer) { return g_view; }

void on_automation(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), nullptr);
}

bool g_automation = false;

void on_activate(GtkApplication* app, gpointer) {
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "ref", on_request, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                        "ref");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(
      webkit_web_context_get_security_manager(context), "ref");
  if (g_automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation), nullptr);
  }
  g_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                        "is-controlled-by-automation", g_automation ? TRUE : FALSE, nullptr));
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Reference");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(g_view));
  webkit_web_view_load_uri(g_view, "ref://localhost/");
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) {
      g_automation = true;
    } else {
      g_root = argv[i];
    }
  }
  if (g_root.empty()) {
    g_printerr("usage: reference_window [--automation] <dist-dir>\n");
    return 2;
  }
  // Same rendering choice as the shell makes on a machine without a GPU render node.
  if (!std::filesystem::exists("/dev/dri")) setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  GtkApplication* app = gtk_application_new("music.velko.reference", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  char* args[] = {argv[0], nullptr};
  int status = g_application_run(G_APPLICATION(app), 1, args);
  g_object_unref(app);
  return status;
}
