/*
 * Turns an answer from the shell into a script call in the page. reply_for stamps a reply with the
 * current document number, and settle compares that number with the one in force when the answer
 * arrives. Replies share ownership of PageAnswers, which holds the view weakly, so a late answer
 * neither keeps the view alive nor reaches a destroyed one.
 */
#include "platform/gtk/gtk_page_answers.hpp"

#include "core/bridge_answer.hpp"
#include "core/gobject_ptr.hpp"
#include "core/messages.hpp"

namespace velko::platform::gtk {
namespace {

class PageReply final : public bridge::Reply {
 public:
  PageReply(std::shared_ptr<PageAnswers> answers, std::uint64_t document, double call_id)
      : answers_(std::move(answers)), document_(document), call_id_(call_id) {}
  // Does nothing after an answer, because send lets the first one win; otherwise the page's
  // promise would stay pending.
  ~PageReply() override { reject(std::string(messages::kCallDropped)); }

  void resolve_json(const nlohmann::json& value) override { send(true, bridge::answer_json(value)); }
  void resolve_bytes(std::vector<std::uint8_t> bytes) override { send(true, bridge::answer_bytes(bytes)); }
  void reject(const std::string& message) override { send(false, bridge::answer_json(message)); }

 private:
  void send(bool ok, const std::string& payload) {
    if (answered_) return;
    answered_ = true;
    answers_->settle(document_, call_id_, ok, payload);
  }

  std::shared_ptr<PageAnswers> answers_;
  std::uint64_t document_;
  double call_id_;
  bool answered_ = false;
};

}  // namespace

PageAnswers::PageAnswers(WebKitWebView* view) { g_weak_ref_init(&view_, view); }

PageAnswers::~PageAnswers() { g_weak_ref_clear(&view_); }

std::shared_ptr<bridge::Reply> PageAnswers::reply_for(double call_id) {
  return std::make_shared<PageReply>(shared_from_this(), document_, call_id);
}

void PageAnswers::settle(std::uint64_t document, double call_id, bool ok, const std::string& payload_json) {
  // A call made in document 3 and answered after a reload, in document 4, stops here; the new page
  // may be using the same call id for another call.
  if (document != document_) return;
  // The weak reference yields a strong one or null, so the view cannot be destroyed during the
  // call below.
  GObjectPtr<WebKitWebView> view(static_cast<WebKitWebView*>(g_weak_ref_get(&view_)));
  if (!view) return;
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "id", "d", call_id);
  g_variant_dict_insert(&args, "ok", "i", ok ? 1 : 0);
  g_variant_dict_insert(&args, "payload", "s", payload_json.c_str());
  GVariant* arguments = g_variant_ref_sink(g_variant_dict_end(&args));
  // Run in the page's main world, where the interface's bridge module lives; nobody waits for it.
  webkit_web_view_call_async_javascript_function(view.get(), bridge::kSettleScript.data(), -1, arguments,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
  g_variant_unref(arguments);
}

}  // namespace velko::platform::gtk
