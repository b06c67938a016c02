#pragma once
// Bridge answers on their way back to the page that asked. Each answer is a call of the page's
// settle function with plain arguments, which the engine converts itself; nothing here holds a
// script value or context between the call and its answer. Answers for a document that has gone
// (a reload, a navigation) are dropped.
#include <webkit/webkit.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/reply.hpp"

namespace velko::platform::gtk {

class PageAnswers : public std::enable_shared_from_this<PageAnswers> {
 public:
  explicit PageAnswers(WebKitWebView* view);
  ~PageAnswers();
  PageAnswers(const PageAnswers&) = delete;
  PageAnswers& operator=(const PageAnswers&) = delete;

  // The page starts a new document: calls of the old one are no longer answered.
  void next_document() { ++document_; }

  // Where the answer of the page's call `call_id` goes; it is answered exactly once, and
  // rejected if dropped unanswered.
  std::shared_ptr<bridge::Reply> reply_for(double call_id);

  void settle(std::uint64_t document, double call_id, bool ok, const std::string& payload_json);

 private:
  GWeakRef view_;
  std::uint64_t document_ = 0;
};

}  // namespace velko::platform::gtk
