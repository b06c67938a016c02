#pragma once
// The shell's native HTTP client on libsoup: numbered requests and bodies, manual
// redirects checked against the allow-list before every hop, a persistent cookie jar.
#include <libsoup/soup.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/allow_list.hpp"
#include "core/bridge_protocol.hpp"
#include "core/gobject_ptr.hpp"
#include "net/outcome.hpp"

namespace velko::net {

struct ResponseHead {
  int status = 0;
  std::string status_text;
  std::string url;
  bridge::HeaderList headers;
  std::optional<std::uint64_t> body_rid;  // none for statuses without a body
};

class HttpClient {
 public:
  // `cookie_path` empty: cookies are kept in memory only.
  HttpClient(AllowList allow_list, const std::string& cookie_path);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Checks the URL and stores the request; nothing is sent yet. Returns the request handle.
  Outcome<std::uint64_t> create(bridge::FetchCommand command);
  void send(std::uint64_t rid, Completion<ResponseHead> done);
  // Answers one chunk in the bridge's body chunk format.
  void read_body(std::uint64_t rid, Completion<bridge::Bytes> done);
  // Hands the rest of a body on as one stream, for a reader that takes bytes as they come. The
  // handle stays valid until the body is over, so cancel_body still stops it; chunk reads are
  // refused from then on.
  Outcome<GObjectPtr<GInputStream>> open_body_stream(std::uint64_t rid);
  // The reader of a streamed body reports the running total of bytes it has taken; the stream
  // hands on at most the body window beyond it. False when the body is unknown or over.
  bool body_taken(std::uint64_t rid, std::uint64_t total);
  bool cancel(std::uint64_t rid);
  bool cancel_body(std::uint64_t rid);
  // Cancels every request and body (the page went away).
  void cancel_all();

  // A body nobody reads or streams for this long is released with its connection (the page
  // dropped its response without reading it). Applies to bodies answered from now on.
  // A streamed body also counts as unread while it waits for its reader to take bytes.
  void set_unread_body_timeout(std::uint32_t milliseconds);
  // How far a streamed body may run ahead of what its reader has taken. Applies to bodies
  // streamed from now on.
  void set_body_window(std::uint64_t bytes);
  std::uint64_t body_window() const;

  std::size_t open_handles() const;
  SoupSession* session() const;
  const AllowList& allow_list() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace velko::net
