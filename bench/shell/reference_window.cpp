// Reference for the shell's start-up and memory budgets: the smallest WebKitGTK window of the
// same toolkit that shows the same built interface, read file by file from disk.
//
//   reference_window [--automation] <dist-dir>
//   reference_window [--automation] --url URL [--cookies FILE]
// With --url the window opens that address instead (the interface served by the stand-in, using
// the page's own fetch), once the cookies of a text cookie jar (the shell's jar format) are in.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
std::string g_url;
std::string g_cookies;

void load_start_page() {
  webkit_web_view_load_uri(g_view, g_url.empty() ? "ref://localhost/" : g_url.c_str());
}

// The cookies of a text jar (the Netscape format libsoup writes; "#HttpOnly_" marks HttpOnly).
std::vector<SoupCookie*> read_cookie_jar(const std::string& path) {
  std::vector<SoupCookie*> cookies;
  if (path.empty()) return cookies;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    bool http_only = line.starts_with("#HttpOnly_");
    if (http_only) line.erase(0, std::strlen("#HttpOnly_"));
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() < 7) continue;
    SoupCookie* cookie =
        soup_cookie_new(fields[5].c_str(), fields[6].c_str(), fields[0].c_str(), fields[2].c_str(), -1);
    soup_cookie_set_http_only(cookie, http_only);
    soup_cookie_set_secure(cookie, fields[3] == "TRUE");
    GDateTime* expires = g_date_time_new_from_unix_utc(std::stoll(fields[4]));
    soup_cookie_set_expires(cookie, expires);
    g_date_time_unref(expires);
    cookies.push_back(cookie);
  }
  return cookies;
}

// Adds the cookies one after another, then opens the start page.
void add_cookies_then_load(WebKitCookieManager* manager, std::vector<SoupCookie*> cookies) {
  if (cookies.empty()) {
    load_start_page();
    return;
  }
  SoupCookie* cookie = cookies.back();
  cookies.pop_back();
  auto* rest = new std::vector<SoupCookie*>(std::move(cookies));
  webkit_cookie_manager_add_cookie(
      manager, cookie, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        std::unique_ptr<std::vector<SoupCookie*>> left(static_cast<std::vector<SoupCookie*>*>(data));
        add_cookies_then_load(WEBKIT_COOKIE_MANAGER(source), std::move(*left));
      },
      rest);
  soup_cookie_free(cookie);
}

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
  add_cookies_then_load(
      webkit_network_session_get_cookie_manager(webkit_web_view_get_network_session(g_view)),
      read_cookie_jar(g_cookies));
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) {
      g_automation = true;
    } else if (std::strcmp(argv[i], "--url") == 0 && i + 1 < argc) {
      g_url = argv[++i];
    } else if (std::strcmp(argv[i], "--cookies") == 0 && i + 1 < argc) {
      g_cookies = argv[++i];
    } else {
      g_root = argv[i];
    }
  }
  if (g_root.empty() && g_url.empty()) {
    g_printerr("usage: reference_window [--automation] <dist-dir> | --url URL [--cookies FILE]\n");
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
