#pragma once
// The network side of the service: a TCP listener that hands each connection to an HTTP
// session (keep-alive, timeouts, body limits) which upgrades to a WebSocket session on /ws.
// No Boost headers leak out of this header.
#include <functional>
#include <memory>
#include <string>

namespace velko {

class App;

class Server {
 public:
  explicit Server(std::function<void(const std::string&)> requestLog);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens; returns the bound port (useful with port 0), which the App's settings
  // then carry. Throws on failure.
  unsigned short listen(const std::string& address, unsigned short port);
  // Serves the app until stop() or, when handleSignals is set, SIGINT/SIGTERM.
  void run(App& app, bool handleSignals);
  // Thread-safe.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velko
