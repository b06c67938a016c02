#include "net/server.hpp"

#include <csignal>
#include <optional>

#include "api/app.hpp"
#include "net/beast_common.hpp"

namespace velko {

using namespace velko::net;

struct Server::Impl {
  App& app;
  SessionSettings settings;
  asio::io_context ioc{1};
  tcp::acceptor acceptor{ioc};
  std::optional<asio::signal_set> signals;

  Impl(App& a, std::function<void(const std::string&)> log)
      : app(a), settings{a.settings().maxBodyBytes, a.settings().maxUploadBytes, std::move(log)} {}

  void accept() {
    acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code error, tcp::socket socket) {
      if (error) {
        if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      } else {
        startHttpSession(std::move(socket), app, settings);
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

Server::Server(App& app, std::function<void(const std::string&)> requestLog)
    : impl_(std::make_unique<Impl>(app, std::move(requestLog))) {}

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

void Server::run(bool handleSignals) {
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
