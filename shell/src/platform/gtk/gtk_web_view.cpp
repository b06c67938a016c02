/*
 * Builds the web view and answers what the engine asks of the shell: custom scheme loads, bridge
 * messages, navigation decisions, new page loads and ended web processes. Scheme requests work
 * from the configuration alone, while the view's callbacks share one ViewData. A bridge message is
 * checked, copied out of the engine's values and handed on with a reply from PageAnswers; the
 * start of a load makes that reply stale. The configuration is held by plain pointer throughout,
 * so it must stay at its address as long as the context and the view are in use.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/body_channel.hpp"
#include "core/bridge_answer.hpp"
#include "core/gobject_ptr.hpp"
#include "core/messages.hpp"
#include "core/origin.hpp"
#include "core/page_recovery.hpp"
#include "core/shell_folders.hpp"
#include "platform/gtk/gtk_compat.hpp"
#include "platform/gtk/gtk_internal.hpp"
#include "platform/gtk/gtk_page_answers.hpp"

namespace velko::platform::gtk {
namespace {

// ---- custom scheme ------------------------------------------------------------------

using ExtraHeaders = std::vector<std::pair<std::string, std::string>>;

void set_headers(WebKitURISchemeResponse* reply, const std::string& policy, const ExtraHeaders& extra) {
  // With nothing to add, the response is left without a header set of its own.
  if (policy.empty() && extra.empty()) return;
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (!policy.empty()) soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  for (const auto& [name, value] : extra) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
}

// `length` -1: unknown, the stream is read until it ends.
void finish_with_stream(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, int status,
                        const std::string& content_type, const std::string& policy,
                        const ExtraHeaders& extra = {}) {
  GObjectPtr<WebKitURISchemeResponse> reply(webkit_uri_scheme_response_new(stream, length));
  webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(status), nullptr);
  set_headers(reply.get(), policy, extra);
  webkit_uri_scheme_response_set_content_type(reply.get(), content_type.c_str());
  // Finishing hands the response to the engine, so status, headers and content type have to be in
  // place before this call.
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

void finish_with_bytes(WebKitURISchemeRequest* request, const std::vector<std::uint8_t>& body, int status,
                       const std::string& content_type, const std::string& policy) {
  // g_bytes_new copies the body, because the engine may read the stream after the caller's vector
  // is gone.
  GBytesPtr bytes(g_bytes_new(body.data(), body.size()));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  finish_with_stream(request, stream.get(), static_cast<gint64>(body.size()), status, content_type, policy);
}

void finish_scheme_request(WebKitURISchemeRequest* request, const AssetResponse& response,
                           const std::string& policy) {
  // An empty content type marks an answer with nothing to serve. It becomes a failed load carrying
  // the error text, not an HTTP response with a status. The "%s" keeps percent signs in that text
  // from being read as format directives.
  if (response.content_type.empty()) {
    GErrorPtr error(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s", response.error.c_str()));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  finish_with_bytes(request, response.body, response.status, response.content_type, policy);
}

constexpr std::string_view kRefusalType = "text/plain; charset=utf-8";

void finish_body_request(WebKitURISchemeRequest* request, const bridge::BodyAnswer& answer,
                         const std::string& policy) {
  // A granted body is sent with status 200 and an unknown length, and its header tells the page
  // how far the stream may run ahead of what the page has taken. A refusal has no stream; its
  // reason goes out as plain text with the answer's own status, so the page can read why.
  if (answer.stream) {
    ExtraHeaders window{{std::string(kBodyWindowHeader), std::to_string(answer.window_bytes)}};
    finish_with_stream(request, answer.stream.get(), -1, 200, std::string(kBodyChannelContentType), policy,
                       window);
    return;
  }
  std::vector<std::uint8_t> reason(answer.error.begin(), answer.error.end());
  finish_with_bytes(request, reason, answer.status, std::string(kRefusalType), policy);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer user_data) {
  auto* config = static_cast<const ApplicationConfig*>(user_data);
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  std::string path = raw_path ? raw_path : "/";
  // The body channel is asked first, and a path it does not own falls through to the assets.
  // serve_body may be left unset; serve may not, as it is called without a check.
  if (config->serve_body) {
    if (auto answer = config->serve_body(path)) {
      finish_body_request(request, *answer, config->content_security_policy);
      return;
    }
  }
  finish_scheme_request(request, config->serve(path), config->content_security_policy);
}

// ---- bridge -------------------------------------------------------------------------

std::optional<bridge::Bytes> binary_of(JSCValue* value) {
  if (jsc_value_is_typed_array(value)) {
    gsize length = 0;
    auto* data = static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(value, &length));
    // The size in bytes, not the element count that get_data stores in length: a Uint16Array of 3
    // elements has length 3 and size 6, and copying by length would lose half of it. The bytes are
    // copied because the memory belongs to the script engine.
    gsize size = jsc_value_typed_array_get_size(value);
    return bridge::Bytes(data, data + size);
  }
  if (jsc_value_is_array_buffer(value)) {
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(jsc_value_array_buffer_get_data(value, &size));
    return bridge::Bytes(data, data + size);
  }
  // Distinct from an empty array, which gives an engaged value with no bytes.
  return std::nullopt;
}

// Null means that the value is not an object. A property that is merely absent comes back as a
// JavaScript undefined value, which is not null, so callers still have to check its type. The
// returned reference is owned by the caller.
GObjectPtr<JSCValue> property(JSCValue* object, const char* name) {
  if (!jsc_value_is_object(object)) return nullptr;
  return GObjectPtr<JSCValue>(jsc_value_object_get_property(object, name));
}

// The body field of a message, when it holds bytes that JSON cannot carry.
std::optional<bridge::Bytes> binary_body(JSCValue* message) {
  // Without a clientConfig this yields undefined, the inner lookup gives null and the message's
  // own data field is tried below. Once clientConfig is an object, its data field decides alone:
  // if that is missing or is not binary, the result is nullopt even when the message has a data
  // field of its own.
  if (auto config = property(message, "clientConfig")) {
    if (auto data = property(config.get(), "data")) return binary_of(data.get());
  }
  if (auto data = property(message, "data")) return binary_of(data.get());
  return std::nullopt;
}

std::optional<double> call_id_of(JSCValue* message) {
  auto id = property(message, "callId");
  // The type is checked first because the conversion would coerce: the string "7" would otherwise
  // pass as call 7.
  if (!id || !jsc_value_is_number(id.get())) return std::nullopt;
  return bridge::valid_call_id(jsc_value_to_double(id.get()));
}

// State shared by the callbacks of one view, allocated in create_web_view and deleted along with
// the load-changed handler. The view is a plain pointer, as owning it from its own handler data
// would keep it alive for good. answers is shared because replies still in progress hold it too
// and may outlast the view.
struct ViewData {
  const ApplicationConfig* config;
  std::string own_origin;
  WebKitWebView* view = nullptr;
  std::shared_ptr<PageAnswers> answers;
  PageRecovery recovery;
};

// Everything the shell needs of the message is read here, while the engine's script context for it
// is current; the message's own reply is left to the engine (it answers undefined), and the
// answer goes back through PageAnswers. Only a call that cannot be answered that way is refused
// through the reply, with a message.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer user_data) {
  auto* data = static_cast<ViewData*>(user_data);
  // Only the interface itself may call; frames are confined to its origin by the navigation lock.
  const char* page = webkit_web_view_get_uri(data->view);
  auto page_origin = parse_url(page ? page : "");
  // The comparison is with the address the view shows now, so a message is refused when that
  // address is missing or cannot be parsed.
  if (!page_origin || page_origin->origin.to_string() != data->own_origin) {
    webkit_script_message_reply_return_error_message(reply, messages::kNotMainFrameOrigin.data());
    return TRUE;
  }
  auto call_id = call_id_of(message);
  if (!call_id) {
    webkit_script_message_reply_return_error_message(reply, messages::kMissingCallId.data());
    return TRUE;
  }
  GCharPtr json(jsc_value_to_json(message, 0));
  BridgeCall call;
  // The conversion gives null for a value JSON cannot express, such as an object that contains
  // itself; the handler then receives empty text.
  call.json = json ? json.get() : "";
  call.binary = binary_body(message);
  call.page_url = page;
  // The reply is stamped with the document current at this moment. The handler may keep it and
  // answer later; letting go of it unanswered rejects the page's call.
  data->config->on_bridge_call(std::move(call), data->answers->reply_for(*call_id));
  return TRUE;
}

// ---- navigation ---------------------------------------------------------------------

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer user_data) {
  auto* data = static_cast<ViewData*>(user_data);
  // Other decisions, such as what to do with a response, go to WebKit's default. The cast below is
  // valid for these two types alone.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  NavigationRequest navigation{uri ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
                               webkit_navigation_action_is_user_gesture(action) != FALSE};
  switch (data->config->decide_navigation(navigation)) {
    case NavigationDecision::Allow:
      webkit_policy_decision_use(decision);
      break;
    case NavigationDecision::OpenExternally: {
      webkit_policy_decision_ignore(decision);
      // The root is null while the view is not inside a window; the browser is then opened without
      // a parent.
      GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
      open_in_system_browser(root ? GTK_WINDOW(root) : nullptr, uri);
      break;
    }
    case NavigationDecision::Refuse:
      g_debug("navigation refused: %s", uri ? uri : "");
      webkit_policy_decision_ignore(decision);
      break;
  }
  // A decision has been made in each case above, so WebKit must not apply its default as well.
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer user_data) {
  auto* data = static_cast<ViewData*>(user_data);
  // One load goes through several events, and counting just the first advances the document number
  // once per load. It also comes before the new page can make calls, so those are stamped with the
  // new number.
  if (event != WEBKIT_LOAD_STARTED) return;
  // First the old document's answers stop, then its requests and sockets are released.
  data->answers->next_document();
  if (data->config->on_page_reset) data->config->on_page_reset();
}

// The phrases complete the caller's log line, "ended because ...", which is why the fallback
// begins with "of".
const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "it exceeded the memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "the shell ended it";
  }
  return "of an unknown reason";
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer user_data) {
  auto* data = static_cast<ViewData*>(user_data);
  g_warning("the web process of the window ended because %s", termination_reason(reason));
  // An end the shell asked for is not a failure: it neither reloads the page nor reaches the
  // recovery check.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  // The check receives the current time and may refuse, which keeps a page that crashes on loading
  // from being reloaded without end.
  if (!data->recovery.should_reload(PageRecovery::Clock::now())) {
    g_warning("the page ended again soon after it was reloaded; it is left as it is");
    return;
  }
  webkit_web_view_reload(view);
}

}  // namespace

void register_scheme(const ApplicationConfig& config, WebKitWebContext* context) {
  // The context keeps the configuration's address, not a copy, and on_scheme_request reads through
  // it on each request. There is no destroy function because the context does not own it.
  webkit_web_context_register_uri_scheme(context, config.scheme.c_str(), on_scheme_request,
                                         const_cast<ApplicationConfig*>(&config), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, config.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, config.scheme.c_str());
}

WebKitNetworkSession* create_network_session(const ApplicationConfig& config) {
  for (const auto* folder : {&config.web_data_folder, &config.web_cache_folder}) {
    std::string error = make_private_folder(*folder);
    // A folder that cannot be prepared is logged and does not stop the start; the session is
    // created with the same paths either way.
    if (!error.empty()) g_warning("%s", error.c_str());
  }
  return webkit_network_session_new(config.web_data_folder.c_str(), config.web_cache_folder.c_str());
}

WebKitWebView* create_web_view(const ApplicationConfig& config, WebKitWebContext* context,
                               WebKitNetworkSession* session) {
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  // A boxed, ref-counted value rather than a GObject.
  WebKitUserScript* script =
      webkit_user_script_new(config.user_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content.get(), script);
  // The content manager holds its own reference to the script, so this one can be dropped.
  webkit_user_script_unref(script);

  // Allocated before the view because the message handler, connected first, needs the pointer. Its
  // view and answers are filled in once the view exists, before the caller loads a page and a
  // callback could use them.
  auto* data = new ViewData{&config, {}};
  auto origin = parse_url(config.start_url);
  // If the start address cannot be parsed the origin stays empty, and on_script_message then
  // refuses a page whose origin text is not empty.
  data->own_origin = origin ? origin->origin.to_string() : "";
  // The null world name means the page's main world, where settle also runs its script. The name
  // registered here and the detail after "::" in the signal below must be the same, or messages
  // never reach the handler.
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(),
                                                                         config.bridge_name.c_str(), nullptr);
  std::string signal = "script-message-with-reply-received::" + config.bridge_name;
  g_signal_connect(content.get(), signal.c_str(), G_CALLBACK(on_script_message), data);

  GObjectPtr<WebKitWebsitePolicies> policies(
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  // These properties can be set only during construction, hence g_object_new with the full list.
  // The new widget carries a floating reference, which the window takes over when the view becomes
  // its child.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "network-session",
                                            session, "user-content-manager", content.get(),
                                            "website-policies", policies.get(), "is-controlled-by-automation",
                                            config.allow_automation ? TRUE : FALSE, nullptr));
  data->view = view;
  // Has to be owned by a shared_ptr, since reply_for calls shared_from_this.
  data->answers = std::make_shared<PageAnswers>(view);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Goes with the autoplay policy above: either restriction left in place could still hold back
  // media that starts without a click.
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, config.allow_automation);

  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), data);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), data);
  // This connection also owns data: when the view goes and its handlers are released, the
  // closure's destroy function deletes it. The other connections pass the same pointer without
  // freeing it, so it is deleted once. Disconnecting this handler early would leave them with a
  // dangling pointer.
  g_signal_connect_data(
      view, "load-changed", G_CALLBACK(on_load_changed), data,
      +[](gpointer d, GClosure*) { delete static_cast<ViewData*>(d); }, GConnectFlags(0));
  return view;
}

}  // namespace velko::platform::gtk
