#pragma once
// In-process HTTP servers on the loopback interface for the native client's tests.
#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velko::testing {

// Iterates the default main context until `done` holds; false when the safety limit passes.
bool spin_until(const std::function<bool()>& done, int limit_ms = 10000);

class LoopbackServer {
 public:
  using Handler = std::function<void(SoupServerMessage*, const char* path)>;

  LoopbackServer();
  ~LoopbackServer();

  void on(const std::string& path, Handler handler);
  void on_websocket(const std::string& path);  // echoes text frames; "close" closes with 4001
  std::string origin() const;                  // http://127.0.0.1:PORT
  std::string url(const std::string& path) const { return origin() + path; }
  int requests() const { return requests_; }

 private:
  static void dispatch(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self);

  SoupServer* server_;
  int port_ = 0;
  int requests_ = 0;
  std::map<std::string, Handler> handlers_;
};

// A listening socket that only counts connection attempts.
class ConnectionCounter {
 public:
  ConnectionCounter();
  ~ConnectionCounter();
  std::string origin() const;
  int connections() const { return connections_; }

 private:
  GSocketService* service_;
  int port_ = 0;
  int connections_ = 0;
};

// Answers every connection with fixed bytes, after reading the request head, then closes it:
// for answers no well-behaved server would give (a body cut short, a broken chunk).
class CannedResponder {
 public:
  explicit CannedResponder(std::string answer);
  ~CannedResponder();
  std::string origin() const;

 private:
  static gboolean serve(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer self);

  std::string answer_;
  GSocketService* service_;
  int port_ = 0;
};

// Answers every connection, after reading the request head, with `pieces` in turn, `gap_ms`
// apart, then holds the connection open until the client lets it go: a slow network's answer,
// or one that stops.
class PacedResponder {
 public:
  PacedResponder(std::vector<std::string> pieces, int gap_ms);
  ~PacedResponder();
  std::string origin() const;

 private:
  // Shared with the threads that serve connections, which may outlive the responder briefly.
  struct Plan;
  static gboolean serve(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer plan);

  std::shared_ptr<Plan> plan_;
  GSocketService* service_;
  int port_ = 0;
};

}  // namespace velko::testing
