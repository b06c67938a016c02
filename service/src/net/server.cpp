#include "net/server.hpp"

#include <csignal>
#include <optional>

#include "api/app.hpp"
#include "net/beast_common.hpp"

namespace velko {

using namespace velko::net;

struct Server::Impl {
  std::function<void(const std::string&)> requestLog;
  asio::io_context ioc{1};
  tcp::acceptor acceptor{ioc};
  std::optional<asio::signal_set> signals;
  InPlaceWorkRunner runner;
  App* app = nullptr;
  std::optional<SessionSettings> settings;

  explicit Impl(std::function<void(const std::string&)> log) : requestLog(std::move(log)) {}

  void accept() {
    acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code error, tcp::socket socket) {
      if (error) {
        if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      } else {
        startHttpSession(std::move(socket), *app, runner, *settings);
      }
      accept();
    });
  }

  void shutdown() {
    beast::error_code ignored;
    acceptor.close(ignored);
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
  return acceptor.local_endpoint().port();
}

void Server::run(App& app, bool handleSignals) {
  impl_->app = &app;
  impl_->settings.emplace(
      SessionSettings{app.settings().maxBodyBytes, app.settings().maxUploadBytes, impl_->requestLog});
  if (handleSignals) {
    impl_->signals.emplace(impl_->ioc, SIGINT, SIGTERM);
    impl_->signals->async_wait([this](beast::error_code, int) { impl_->shutdown(); });
  }
  impl_->accept();
  impl_->ioc.run();
}

void Server::stop() {
  asio::post(impl_->ioc, [this] { impl_->shutdown(); });
}

}  // namespace velko
