// Connections past the cap, idle connections under pressure, and running out of descriptors.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "live_service.hpp"

namespace velko::test {
namespace {

using Seconds = std::chrono::duration<double>;

http::request<http::string_body> sessionCheck() { return {http::verb::get, "/api/session", 11}; }

// True when the peer closes the socket within the time given.
bool closedWithin(tcp::socket& socket, Seconds limit) {
  pollfd watched{socket.native_handle(), POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (poll(&watched, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    char byte;
    beast::error_code error;
    socket.read_some(asio::buffer(&byte, 1), error);
    if (error) return true;
  }
  return false;
}

class CappedService : public LiveService {
 protected:
  void tune(Settings& settings) override {
    settings.connections.maxConnections = 4;
    settings.connections.busyIdleSeconds = 1;
  }
};

TEST_F(CappedService, AnswersBusyPastTheCapAndServesAgainWhenASlotFrees) {
  std::vector<tcp::socket> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(connect());
    EXPECT_EQ(exchange(held.back(), sessionCheck()).result_int(), 401u);
  }
  const auto refused = once(sessionCheck());
  EXPECT_EQ(refused.result_int(), 503u);
  EXPECT_NE(refused.body().find("SERVICE_BUSY"), std::string::npos) << refused.body();
  EXPECT_FALSE(refused.keep_alive());

  held.pop_back();  // one listener leaves
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (once(sessionCheck()).result_int() == 401u) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "no slot was given back after a connection closed";
}

TEST_F(CappedService, ClosesIdleKeepAliveConnectionsSoonerUnderPressure) {
  // Half of the four slots in use is pressure: idle connections get one second instead of thirty,
  // also the first one, which began to wait before the pressure did.
  std::vector<tcp::socket> open;
  for (int i = 0; i < 3; ++i) {
    open.push_back(connect());
    EXPECT_EQ(exchange(open.back(), sessionCheck()).result_int(), 401u);
  }
  EXPECT_TRUE(closedWithin(open[0], Seconds(4)));
  EXPECT_TRUE(closedWithin(open[1], Seconds(2)));
}

TEST_F(LiveService, KeepsIdleConnectionsWithoutPressure) {
  auto socket = connect();
  EXPECT_EQ(exchange(socket, sessionCheck()).result_int(), 401u);
  EXPECT_FALSE(closedWithin(socket, Seconds(2)));
  EXPECT_EQ(exchange(socket, sessionCheck()).result_int(), 401u);
}

// CPU seconds (user and system) a process has used so far.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stol(field);
    if (index == 15) break;
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The service in a child process limited to `descriptors` open files; returns its pid and port.
std::pair<pid_t, unsigned short> serveWithFewDescriptors(rlim_t descriptors) {
  int ports[2];
  if (pipe(ports) != 0) return {-1, 0};
  const pid_t pid = fork();
  if (pid == 0) {
    close(ports[0]);
    const rlimit limit{descriptors, descriptors};
    setrlimit(RLIMIT_NOFILE, &limit);
    db::Database db(":memory:");
    db::applyMigrations(db);
    MemoryBlobStore blobs;
    Settings settings;
    settings.passwordCost = PasswordCost::Minimum;
    settings.connections.busyIdleSeconds = 1;
    Server server(nullptr);
    settings.port = server.listen("127.0.0.1", 0);
    App app(settings, db, blobs, systemClock(), nullptr);
    const unsigned short port = static_cast<unsigned short>(settings.port);
    if (write(ports[1], &port, sizeof port) != sizeof port) _exit(3);
    close(ports[1]);
    server.run(app, false);
    _exit(0);
  }
  close(ports[1]);
  unsigned short port = 0;
  if (read(ports[0], &port, sizeof port) != sizeof port) port = 0;
  close(ports[0]);
  return {pid, port};
}

TEST(DescriptorExhaustion, TheAcceptLoopBacksOffAndTheServiceStillAnswers) {
  const auto [pid, port] = serveWithFewDescriptors(64);
  ASSERT_GT(pid, 0);
  ASSERT_NE(port, 0);
  asio::io_context ioc;
  const tcp::endpoint endpoint{asio::ip::make_address("127.0.0.1"), port};

  // Seventy connections that never send a request, more than the service has descriptors for.
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 70; ++i) {
    idle.emplace_back(ioc);
    idle.back().connect(endpoint);
  }
  const double before = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double spent = cpuSeconds(pid) - before;
  EXPECT_LT(spent, 0.5) << "CPU seconds used in three idle seconds";
  RecordProperty("cpu_ms_in_three_seconds", static_cast<int>(spent * 1000));

  // A listener arriving now gets an answer, busy or not, while the idle connections stay open.
  tcp::socket socket(ioc);
  socket.connect(endpoint);
  auto request = sessionCheck();
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  http::write(socket, request);
  pollfd watched{socket.native_handle(), POLLIN, 0};
  const bool answered = poll(&watched, 1, 8000) == 1;
  EXPECT_TRUE(answered) << "no answer within 8 s";
  if (answered) {
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    beast::error_code error;
    http::read(socket, buffer, response, error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_TRUE(response.result_int() == 401u || response.result_int() == 503u) << response.result_int();
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace
}  // namespace velko::test
