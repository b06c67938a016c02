/*
 * Accepts connections on the thread that calls run() and gives each an HTTP session or, at the
 * cap, a busy answer. listen() must come first to bind the socket; run() then builds the gauge,
 * session settings and worker pool, starts the accept loop and the idle sweep, and blocks in the
 * event loop until shutdown stops it. Sessions point into the state held by Impl, so its members'
 * order of destruction matters.
 */
#include "net/server.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <optional>

#include "api/app.hpp"
#include "net/beast_common.hpp"
#include "net/connection_gauge.hpp"
#include "net/idle_connections.hpp"
#include "net/pool_runner.hpp"

namespace velko {

using namespace velko::net;

namespace {
constexpr std::chrono::milliseconds kFirstAcceptPause{5};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
constexpr std::chrono::milliseconds kIdleSweep{250};

// The connection cap, at most half of the open-file limit: the other half stays for database
// and media files, connections being turned away, and the listener itself.
std::size_t connectionCap(int configured) {
  rlimit limit{};
  auto cap = static_cast<std::size_t>(std::max(configured, 1));
  // With 1000 configured and an open-file limit of 1024 the cap is 512. The two max calls keep a
  // setting of zero or less, or a limit of 1, from giving a cap of 0.
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    cap = std::min<std::size_t>(cap, std::max<rlim_t>(limit.rlim_cur / 2, 1));
  return cap;
}
}  // namespace

struct Server::Impl {
  // Declared before the io_context so that they outlive every connection, which holds a slot and
  // refers to the session settings.
  std::optional<ConnectionGauge> gauge;
  IdleConnections waiting;
  std::optional<SessionSettings> settings;
  std::chrono::seconds busyIdle{0};
  std::function<void(const std::string&)> log;
  App* app = nullptr;
  asio::io_context ioc{1};
  tcp::acceptor acceptor{ioc};
  asio::steady_timer acceptPause{ioc};
  asio::steady_timer idleSweep{ioc};
  std::chrono::milliseconds pause{0};
  std::optional<asio::signal_set> signals;
  // Declared last and so destroyed first: its threads are joined while the io_context they post to
  // still exists.
  std::optional<PoolRunner> runner;

  explicit Impl(std::function<void(const std::string&)> requestLog) : log(std::move(requestLog)) {}

  void accept() {
    // Each accepted socket gets its own strand as executor, which the session's handlers then run
    // on.
    acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code error, tcp::socket socket) {
      // Shutdown closes the acceptor, and the loop ends here without starting another accept.
      if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (error) return pauseAccepting(error);
      // A success ends the run of failures, so the next one is logged again and starts from the
      // shortest pause.
      pause = std::chrono::milliseconds{0};
      if (auto slot = gauge->take())
        startHttpSession(std::move(socket), *app, *runner, *settings, std::move(*slot));
      else
        refuseBusy(std::move(socket));
      accept();
    });
  }

  // Out of descriptors (or another failure of accept): waiting lets connections end and free
  // theirs, where accepting again at once would spin on the same error.
  void pauseAccepting(const beast::error_code& error) {
    if (pause.count() == 0 && log) log("accept failed (" + error.message() + "); pausing");
    // Starting from 0, the clamp lifts the pause to 5 ms; it then doubles through 10 and 20 up to
    // 640, and stays at 1000.
    pause = std::clamp(pause * 2, kFirstAcceptPause, kLongestAcceptPause);
    acceptPause.expires_after(pause);
    acceptPause.async_wait([this](beast::error_code waitError) {
      if (!waitError && acceptor.is_open()) accept();
    });
  }

  // Under pressure, connections that have waited longer than the short idle time make room.
  void sweepIdle() {
    idleSweep.expires_after(kIdleSweep);
    idleSweep.async_wait([this](beast::error_code error) {
      if (error) return;
      // With a cap of 100, pressure begins at 50 taken slots; below that, connections keep their
      // full idle time.
      if (gauge->underPressure()) waiting.closeIdleSince(IdleConnections::Clock::now() - busyIdle);
      sweepIdle();
    });
  }

  void shutdown() {
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    idleSweep.cancel();
    // Drops whatever is still in progress: run() returns without waiting for open sessions to
    // finish.
    ioc.stop();
  }
};

Server::Server(std::function<void(const std::string&)> requestLog)
    : impl_(std::make_unique<Impl>(std::move(requestLog))) {}

Server::~Server() = default;

unsigned short Server::listen(const std::string& address, unsigned short port) {
  const tcp::endpoint endpoint{asio::ip::make_address(address), port};
  auto& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol());
  acceptor.set_option(asio::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen(asio::socket_base::max_listen_connections);
  // Asks the socket for its port, since port 0 lets the system choose one.
  return acceptor.local_endpoint().port();
}

void Server::run(App& app, bool handleSignals) {
  const auto& settings = app.settings();
  impl_->app = &app;
  impl_->gauge.emplace(connectionCap(settings.connections.maxConnections));
  if (impl_->log && impl_->gauge->cap() < static_cast<std::size_t>(settings.connections.maxConnections))
    impl_->log("connections capped at " + std::to_string(impl_->gauge->cap()) + " by the open-file limit");
  impl_->settings.emplace(SessionSettings{settings.maxBodyBytes, settings.maxUploadBytes,
                                          std::chrono::seconds(settings.connections.idleSeconds),
                                          &impl_->waiting, impl_->log});
  impl_->busyIdle = std::chrono::seconds(settings.connections.busyIdleSeconds);
  // The gauge, settings and runner must all be filled before accept() below, whose handler
  // dereferences them unchecked.
  impl_->runner.emplace(impl_->ioc, static_cast<std::size_t>(settings.passwordWorkers),
                        static_cast<std::size_t>(settings.passwordQueue));
  if (handleSignals) {
    impl_->signals.emplace(impl_->ioc, SIGINT, SIGTERM);
    impl_->signals->async_wait([this](beast::error_code, int) { impl_->shutdown(); });
  }
  impl_->accept();
  impl_->sweepIdle();
  impl_->ioc.run();
}

void Server::stop() {
  // Posted rather than called directly, so the acceptor and timers are touched only on the network
  // thread, whichever thread calls stop().
  asio::post(impl_->ioc, [this] { impl_->shutdown(); });
}

}  // namespace velko
